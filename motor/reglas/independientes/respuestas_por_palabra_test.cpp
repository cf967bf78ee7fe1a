#include "motor/reglas/independientes/respuestas_por_palabra.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace motor {
namespace {

// The memo answers what the question answers, for every word however the slots fall: words
// of one length and one first or last eight bytes, words past the longest kept, the empty
// word. A word still in its slot is not asked again.
TEST(RespuestasPorPalabra, AnswersAsTheQuestionAndAsksAKeptWordOnce) {
  std::vector<std::string> palabras = {"", "a", "ab", "abc", "abcdefgh", "abcdefgi", "xbcdefgh",
                                       "abcdefgh12345678", "abcdefgX12345678", std::string(32, 'q'),
                                       std::string(33, 'q'), "Number", "number", "NUMBER",
                                       // One length and the same first and last eight bytes.
                                       "abcdefghXYZW12345678", "abcdefghXYZY12345678"};
  for (int k = 0; k < 600; ++k) palabras.push_back(std::string("w").append(std::to_string(k * 7919)));
  const auto pregunta = [](std::string_view w) {
    return (w.size() % 3 == 1 || (!w.empty() && w.back() == '8')) != (w.find("YZY") != std::string_view::npos);
  };
  RespuestasPorPalabra<> memoria;
  for (int vuelta = 0; vuelta < 2; ++vuelta)
    for (const std::string& w : palabras) {
      size_t preguntas = 0;
      const bool r = memoria.de(w, [&](std::string_view v) {
        ++preguntas;
        EXPECT_EQ(v, w);
        return pregunta(v);
      });
      EXPECT_EQ(r, pregunta(w)) << w;
      EXPECT_LE(preguntas, 1u) << w;
    }
  // Asked twice in a row, a short word is answered from its slot the second time.
  size_t preguntas = 0;
  const auto contar = [&](std::string_view v) {
    ++preguntas;
    return pregunta(v);
  };
  memoria.de("reference", contar);
  memoria.de("reference", contar);
  EXPECT_EQ(preguntas, 1u);
}

}  // namespace
}  // namespace motor
