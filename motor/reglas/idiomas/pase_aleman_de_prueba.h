// The German pass over a text with the built-in catalogue, its spans written as
// "category:confidence:text" with "|" between them, for the pass's tests.
#pragma once

#include <string>
#include <vector>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/reglas/idiomas/pase_aleman.h"

namespace motor::pruebas {

// Only the spans of `categoria` when it is not 0.
inline std::string tramos_del_pase_aleman(const std::string& texto, uint8_t categoria = 0, bool ocr = false) {
  static const auto catalogo = nuevo_catalogo_de_reglas();
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  std::vector<Tramo> tramos;
  detectar_en_aleman(texto, fichas, *catalogo, tramos, ocr);
  std::string r;
  for (const Tramo& t : tramos) {
    if (categoria != 0 && t.categoria != categoria) continue;
    if (!r.empty()) r += "|";
    r += std::to_string(t.categoria) + ":" + std::to_string(t.confianza) + ":" + texto.substr(t.inicio, t.fin - t.inicio);
  }
  return r;
}

}  // namespace motor::pruebas
