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

// Words handed with the end of their text are read eight bytes at once where those fit: the
// bytes after a word never reach its slot, so the same word is asked once wherever it stands,
// and a word that is another's start is told from it; a word too close to the end, or with a
// byte past ASCII, is read as well.
TEST(RespuestasPorPalabra, AShortWordInItsTextIsReadWithoutTheBytesAfterIt) {
  const std::string texto = "por Ana, por\xC3\xA9 porque po por";
  const char* const fin = texto.data() + texto.size();
  struct Caso {
    size_t desde, largo;
    bool preguntada;  // asked of the question, not answered from its slot
  };
  const Caso casos[] = {
      {0, 3, true},    // "por", followed by " Ana"
      {9, 3, false},   // "por" again, followed by a byte past ASCII
      {9, 5, true},    // "por\xC3\xA9"
      {15, 6, true},   // "porque", which starts with "por"
      {15, 3, false},  // its first three bytes, "por" again
      {22, 2, true},   // "po"
      {25, 3, false},  // "por" at the text's end, fewer than eight bytes before it
  };
  std::vector<std::string> preguntadas;
  RespuestasPorPalabra<> memoria;
  for (const Caso& c : casos) {
    const std::string_view w(texto.data() + c.desde, c.largo);
    const size_t antes = preguntadas.size();
    const bool r = memoria.de(
        w,
        [&](std::string_view v) {
          preguntadas.emplace_back(v);
          return v == "por";
        },
        fin);
    EXPECT_EQ(r, w == "por") << w;
    EXPECT_EQ(preguntadas.size() - antes, c.preguntada ? 1u : 0u) << w;
  }
  EXPECT_EQ(preguntadas, (std::vector<std::string>{"por", "por\xC3\xA9", "porque", "po"}));
}

}  // namespace
}  // namespace motor
