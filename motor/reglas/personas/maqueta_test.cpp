#include "motor/reglas/personas/maqueta.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace motor {
namespace {

// What of a labelled party's value the assembler is handed: the leading name only, and
// nothing where the value belongs to an identifier, an address or a place.
TEST(ValorDeParte, SoloElNombreQueEncabezaElValor) {
  struct Caso {
    std::string_view valor;
    uint8_t clase;
    std::optional<std::string_view> parte;
  };
  const Caso casos[] = {
      {" Ana Zubiri ", 1, "Ana Zubiri"},
      {"Ana Zubiri, DNI 12345678Z", 1, "Ana Zubiri"},
      {"Ana Zubiri (tel. 612 345 678)", 0, "Ana Zubiri"},
      {"Ana Zubiri - CEP 01310-100", 1, "Ana Zubiri"},
      {"Ana Zubiri; ana@example.com", 1, "Ana Zubiri"},
      {"Talleres Zubiri S.L.", 2, "Talleres Zubiri S.L."},
      {"Ana Zubiri 12345678Z", 1, std::nullopt},   // the digits before any separator
      {"ana@example.com", 1, std::nullopt},
      {"Ana Zubiri", 3, std::nullopt},             // an address label
      {"Rua das Flores, 123", 0, std::nullopt},    // an address word first
      {"Buenos Aires", 1, std::nullopt},           // a known place
      {"Hi Ann, my name is Ana Zubiri", 1, std::nullopt},  // a common word first
      {"Morgen gibt es kein Wasser.", 1, std::nullopt},    // a sentence
      {"Zubiri", 1, std::nullopt},                 // one word is no full name
      {"", 1, std::nullopt},
  };
  for (const Caso& c : casos) EXPECT_EQ(valor_de_parte(c.valor, c.clase), c.parte) << c.valor;
}

}  // namespace
}  // namespace motor
