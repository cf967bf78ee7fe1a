// A span of a text: the unit every detection pass produces and the overlap merge settles.
#pragma once

#include <cstdint>
#include <string_view>

#include "motor/comun/utf8.h"

namespace motor {

// Offsets are bytes into the UTF-8 text, `fin` exclusive.
struct Tramo {
  uint64_t inicio = 0;
  uint64_t fin = 0;
  uint8_t categoria = 0;  // a category code, 0-243
  uint8_t confianza = 0;  // 0 low, 1 medium, 2 sure
  uint8_t marca = 0;      // a flag of the detection pipeline; 0 on spans given from outside
};

// A byte range [inicio, fin) of a text.
struct RangoDeBytes {
  uint64_t inicio = 0;
  uint64_t fin = 0;
};

// Whether the span lies in the text with both ends on character boundaries: a span that
// does not never came from a run, and its bytes cannot be read as a value.
inline bool tramo_en_el_texto(std::string_view texto, const Tramo& t) noexcept {
  return t.inicio <= t.fin && t.fin <= texto.size() && es_frontera_de_caracter(texto, t.inicio) &&
         es_frontera_de_caracter(texto, t.fin);
}

}  // namespace motor
