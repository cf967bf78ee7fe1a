/*
 * Checks the window's limits and its folding on small texts, including empty context and
 * multi-byte characters.
 */
#include "motor/reglas/transversales/ventana_de_contexto.h"

#include <gtest/gtest.h>

#include <string>

namespace motor {
namespace {

TEST(VentanaDeContexto, TheNormalisedTextAroundACandidate) {
  EXPECT_EQ(ventana_de_contexto("", 0, 0, 200, 200), " ");
  EXPECT_EQ(ventana_de_contexto("abc def", 3, 4, 0, 0), " ");
  const std::string t = "N\xC2\xBA de expediente: 12345";
  EXPECT_EQ(ventana_de_contexto(t, t.find("12345"), t.size(), 200, 200), " n de expediente ");
  EXPECT_EQ(ventana_de_contexto("ABC123DEF", 3, 6, 200, 200), " abcdef ");
  // A combining accent counts against nothing and vanishes.
  const std::string marcas = "xe\xCC\x81" "e\xCC\x81 1";
  // The budget of three goes to the space and the two letters; the marks are free, so "x" stays
  // out.
  EXPECT_EQ(ventana_de_contexto(marcas, marcas.size() - 1, marcas.size(), 3, 0), " ee ");
  // The "ß" is no ASCII letter after folding, so it becomes a space and splits the word.
  EXPECT_EQ(ventana_de_contexto("Caf\xC3\xA9 Stra\xC3\x9F" "e 1", 14, 15, 200, 200), " cafe stra e ");
}

}  // namespace
}  // namespace motor
