#include "motor/reglas/personas/byte_en_las_lineas.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>
#include <vector>

namespace motor {
namespace {

// Each line's answer is the first byte inside that line alone, whether the lines are asked in
// order, twice or out of order, and a text without the byte or without any byte answers none.
TEST(ByteEnLasLineas, CadaLineaVeSoloSuPrimerByte) {
  struct Caso {
    std::string_view texto;
    std::vector<std::pair<size_t, size_t>> lineas;  // asked in this order
    std::vector<size_t> esperados;
  };
  const Caso casos[] = {
      // A line before the byte must not see the next line's.
      {"ab\nc|d\n|", {{0, 2}, {3, 6}, {7, 8}}, {2, 4, 7}},
      // The byte as a line's first and last byte, and the same line asked twice.
      {"|ab|\nx|", {{0, 4}, {0, 4}, {5, 7}}, {0, 0, 6}},
      // A line asked before the last search's start is read by itself.
      {"a|b\nc|d", {{4, 7}, {0, 3}, {4, 7}}, {5, 1, 5}},
      // No such byte, an empty line, and a text of none.
      {"abc\ndef", {{0, 3}, {3, 3}, {4, 7}}, {3, 3, 7}},
      {"", {{0, 0}}, {0}},
      // Bytes past ASCII around it change nothing.
      {"\xC3\xA1|\n\xE2\x80\x94", {{0, 3}, {4, 7}}, {2, 7}},
  };
  for (const Caso& c : casos) {
    ByteEnLasLineas barras(c.texto, '|');
    for (size_t k = 0; k < c.lineas.size(); ++k)
      EXPECT_EQ(barras.en(c.lineas[k].first, c.lineas[k].second), c.esperados[k]) << c.texto << " line " << k;
  }
}

}  // namespace
}  // namespace motor
