// What the tests of the Spanish, Portuguese and Italian passes compare: every span a pass
// appends, written "category:confidence:text" and joined by "|", in the order appended.
#pragma once

#include <string>
#include <vector>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/tramo.h"
#include "motor/texto/plegado.h"

namespace motor {

using PaseDePrueba = void (*)(std::string_view, std::span<const TramoDePalabra>, const CatalogoDeReglas&,
                              std::vector<Tramo>&);

inline std::string tramos_del_pase(PaseDePrueba pase, const std::string& texto) {
  static const auto catalogo = nuevo_catalogo_de_reglas();
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  std::vector<Tramo> tramos;
  pase(texto, fichas, *catalogo, tramos);
  std::string r;
  for (const Tramo& t : tramos) {
    if (!r.empty()) r += "|";
    r.append(std::to_string(t.categoria)).append(":").append(std::to_string(t.confianza)).append(":");
    r.append(texto, t.inicio, t.fin - t.inicio);
    if (t.marca != 0) r.append("/").append(std::to_string(t.marca));
  }
  return r;
}

}  // namespace motor
