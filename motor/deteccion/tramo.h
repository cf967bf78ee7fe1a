// A span of a text: the unit every detection pass produces and the overlap merge settles.
#pragma once

#include <cstdint>

namespace motor {

// Offsets are bytes into the UTF-8 text, `fin` exclusive.
struct Tramo {
  uint64_t inicio = 0;
  uint64_t fin = 0;
  uint8_t categoria = 0;  // a category code, 0-243
  uint8_t confianza = 0;  // 0 low, 1 medium, 2 sure
  uint8_t marca = 0;      // a flag of the detection pipeline; 0 on spans given from outside
};

}  // namespace motor
