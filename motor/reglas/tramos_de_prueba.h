// How the rule tests print a list of spans, so that an expected answer reads as one line of
// text: each span's text with its category (and, where a test checks it, its confidence),
// in list order. Only tests include this header.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"

namespace motor::prueba {

// "[text]category " for each span; with `con_confianza`, "[text]category/confidence ".
inline std::string tramos_descritos(std::string_view texto, const std::vector<Tramo>& tramos,
                                    bool con_confianza = false) {
  std::string s;
  for (const Tramo& t : tramos) {
    s += '[';
    s += texto.substr(t.inicio, t.fin - t.inicio);
    s += ']';
    s += std::to_string(t.categoria);
    if (con_confianza) {
      s += '/';
      s += std::to_string(t.confianza);
    }
    s += ' ';
  }
  return s;
}

// One span of `categoria` (confidence 1) over the first occurrence of `valor`, run through
// the step `paso`, and the list printed as `tramos_descritos` prints it.
inline std::string un_tramo_tras_el_paso(std::string_view texto, std::string_view valor, uint8_t categoria,
                                         void (*paso)(std::string_view, std::vector<Tramo>&)) {
  const size_t a = texto.find(valor);
  std::vector<Tramo> tramos = {{a, a + valor.size(), categoria, 1, 0}};
  paso(texto, tramos);
  return tramos_descritos(texto, tramos);
}

// "category'text' " for each span: the form of the person recogniser's tests.
inline std::string categorias_y_textos(std::string_view texto, const std::vector<Tramo>& tramos) {
  std::string s;
  for (const Tramo& t : tramos) {
    s += std::to_string(t.categoria);
    s += '\'';
    s += texto.substr(t.inicio, t.fin - t.inicio);
    s += "' ";
  }
  return s;
}

}  // namespace motor::prueba
