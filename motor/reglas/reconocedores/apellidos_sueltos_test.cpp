/*
 * Runs a table of words through es_apellido_posible, with accents, both apostrophes, both hyphens,
 * months of several languages and unusual capitals, and compares each answer with the expected
 * one.
 */
#include "motor/reglas/reconocedores/apellidos_sueltos.h"

#include <gtest/gtest.h>

namespace motor {
namespace {

TEST(EsApellidoPosible, PalabrasCapitalizadasQueNoSonMesesNiPalabrasComunes) {
  struct Caso {
    const char* palabra;
    bool esperado;
  };
  // A hex escape takes in every hex digit that follows, so one literal is split before "ez":
  // joined, the e would be read as part of \xB1.
  const Caso casos[] = {
      {"P\xC3\xA9rez", true},   {"Ruiz-P\xC3\xA9rez", true}, {"McDonald", true},    {"O'Brien", true},
      {"O\xE2\x80\x99Neill", true}, {"D'Angelo", true},      {"M\xC3\xBCller", true}, {"\xC3\x91" "u\xC3\xB1" "ez", true},
      {"Mayo", false},          {"Julio", false},           {"Abril", false},      {"Marc", false},
      {"April", false},         {"Ruiz-Mayo", false},       {"Mayo-Ruiz", false},  {"Oktober", false},
      {"Settembre", false},     {"M\xC3\xA4rz", false},     {"Desde", false},      {"Navidad", false},
      {"Montag", false},        {"MÜLLER", false},          {"ABc", false},        {"O-Neill", false},
      {"\xC3\xA9", false},      {"P", false},               {"", false},           {"p\xC3\xA9rez", false},
      {"Ruiz--P\xC3\xA9rez", true}, {"Ruiz\xE2\x80\x90Mayo", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(es_apellido_posible(c.palabra), c.esperado) << c.palabra;
}

}  // namespace
}  // namespace motor
