// The German pass over a text with the built-in catalogue, its spans written as
// "category:confidence:text" with "|" between them, for the pass's tests.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/reglas/idiomas/pase_aleman.h"
#include "motor/texto/formas_de_palabras.h"

namespace motor::pruebas {

// Only the spans of `categoria` when it is not 0.
inline std::string tramos_del_pase_aleman(const std::string& texto, uint8_t categoria = 0, bool ocr = false) {
  static const auto catalogo = nuevo_catalogo_de_reglas();
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  const auto escribir = [&](const std::vector<Tramo>& tramos) {
    std::string r;
    for (const Tramo& t : tramos) {
      if (categoria != 0 && t.categoria != categoria) continue;
      if (!r.empty()) r += "|";
      r += std::to_string(t.categoria) + ":" + std::to_string(t.confianza) + ":" +
           texto.substr(t.inicio, t.fin - t.inicio);
    }
    return r;
  };
  std::vector<Tramo> tramos;
  detectar_en_aleman(texto, fichas, *catalogo, tramos, ocr);
  const std::string r = escribir(tramos);
  // The words' shapes only let the rules turn words away sooner: with them the pass finds
  // the very same spans, in the same order.
  std::vector<Tramo> con_formas;
  detectar_en_aleman(texto, fichas, *catalogo, con_formas, ocr, formas_de_las_palabras(texto, fichas));
  EXPECT_EQ(escribir(con_formas), r) << texto;
  return r;
}

// One text and the spans the pass must append for it, written as above.
struct CasoDelPaseAleman {
  std::string texto, esperado;
};

// Every case through the pass, only the spans of `categoria` when it is not 0.
inline void comprobar_pase_aleman(std::initializer_list<CasoDelPaseAleman> casos, uint8_t categoria = 0,
                                  bool ocr = false) {
  for (const CasoDelPaseAleman& c : casos)
    EXPECT_EQ(tramos_del_pase_aleman(c.texto, categoria, ocr), c.esperado) << c.texto;
}

}  // namespace motor::pruebas
