#include "motor/comun/utf8.h"

#include <gtest/gtest.h>

#include <string>

namespace motor {
namespace {

struct Caso {
  std::string texto;
  bool valido;
};

// The faults sit where the check changes pace: at the edge of a block of eight ASCII bytes,
// just after one, and where an ASCII byte cuts a character short.
TEST(EsUtf8Valido, AciertaDondeCambiaElPasoPorBloquesAscii) {
  const std::string ocho = "abcdefgh";
  const Caso casos[] = {
      {"", true},
      {ocho + ocho + "x", true},
      {"abcdefg\xC3\xA9" + ocho, true},           // a character across the edge of a block
      {ocho + "\xF0\x9F\x98\x80" + ocho, true},   // four bytes between blocks
      {"\xC3\xA9\xE2\x82\xAC" + ocho, true},      // two characters in one run
      {ocho + "\xA9" + ocho, false},              // a continuation byte first, right after a block
      {ocho + "\xC3" "A" + ocho, false},          // an ASCII byte where the continuation goes
      {ocho + ocho + "\xE2\x82", false},          // cut short at the end
      {ocho + "\xC0\xAF" + ocho, false},          // overlong
      {ocho + "\xED\xA0\x80" + ocho, false},      // a surrogate
      {ocho + "\xF4\x90\x80\x80", false},         // past U+10FFFF
      {"\xC3\xA9\xA9" + ocho, false},             // one continuation too many in a run
      {ocho + ocho + ocho + "\xFF", false},
      {"\xC3\xA9" "a" + ocho + "\xC3\xA9" "b" + ocho + "\xC3", false},  // blocks after each character, then cut short
  };
  for (const Caso& c : casos) EXPECT_EQ(es_utf8_valido(c.texto), c.valido) << c.texto;
}

// Each length of character, whole and cut short by the text's end, and a stray continuation
// byte: a cut character reads as U+FFFD up to the end, a stray byte as U+FFFD on its own.
TEST(LeerCaracter, EnteroCortadoOSuelto) {
  const struct {
    std::string_view texto;
    size_t pos;
    char32_t esperado;
    size_t siguiente;
  } casos[] = {{"\xC3\xA1", 0, U'\u00E1', 2},        {"x\xDF\xBF", 1, U'\u07FF', 3},   {"\xC3", 0, 0xFFFD, 1},
               {"ab\xC3", 2, 0xFFFD, 3},              {"\xE2\x82\xAC", 0, U'\u20AC', 3}, {"\xEF\xBF\xBF", 0, 0xFFFF, 3},
               {"\xE2\x82", 0, 0xFFFD, 2},            {"a\xE2", 1, 0xFFFD, 2},            {"\xF0\x9F\x98", 0, 0xFFFD, 3},
               {"\xF0\x9F\x98\x80", 0, U'\U0001F600', 4}, {"\x80", 0, 0xFFFD, 1},           {"\xBFz", 0, 0xFFFD, 1}};
  for (const auto& c : casos) {
    size_t siguiente = 0;
    EXPECT_EQ(leer_caracter(c.texto, c.pos, &siguiente), c.esperado) << c.texto;
    EXPECT_EQ(siguiente, c.siguiente) << c.texto;
  }
}

}  // namespace
}  // namespace motor
