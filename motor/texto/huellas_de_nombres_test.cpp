// The shipped name tables of the list-based person-name recogniser, probed as a text writes the
// words: each entry must be found under every way a name is written (accents, capitals), and
// the words that are names and ordinary words at once must sit in the table whose rule asks
// for more evidence.
#include <gtest/gtest.h>

#include <string_view>

#include "motor/datos/tablas_de_huellas.h"
#include "motor/texto/huellas.h"

namespace motor {
namespace {

struct Caso {
  std::string_view palabra;
  bool abre;       // starts a name alone
  bool en_pareja;  // a surname: two in a row start a name
  bool otra;       // only extends a name
};

TEST(TablasDeNombres, WordsAsWrittenFindTheirTable) {
  const Caso casos[] = {
      // given names, written with accents, in capitals, in the six languages
      {"José", true, true, false},
      {"JOSÉ", true, true, false},
      {"María", true, true, false},
      {"François", true, true, false},
      {"Jürgen", true, false, false},
      {"João", true, false, false},
      {"Giuseppe", true, true, false},
      {"Siobhan", true, false, false},
      // surnames only: one alone starts nothing
      {"Núñez", false, true, false},
      {"Gonçalves", false, true, false},
      {"Müller", false, true, false},
      {"Esposito", false, true, false},
      {"Lefebvre", false, true, false},
      // frequent surnames that are ordinary words too
      {"Blanco", false, true, false},
      {"Iglesias", false, true, false},
      {"Koch", false, true, false},
      // given names that are ordinary words, months or places: they only extend a name
      {"Rosa", false, true, true},
      {"Paz", false, true, true},
      {"Will", false, false, true},
      {"Grace", false, false, true},
      {"Julio", false, false, true},
      {"Roma", false, false, true},
      // ordinary words, months, weekdays and short words are in no table
      {"Mayo", false, false, false},
      {"Lunes", false, false, false},
      {"Montag", false, false, false},
      {"Factura", false, false, false},
      {"Hospital", false, false, false},
      {"Calle", false, false, false},
      {"Dear", false, false, false},
      {"Al", false, false, false},
      {"De", false, false, false},
  };
  for (const Caso& c : casos) {
    SCOPED_TRACE(c.palabra);
    EXPECT_EQ(buscar_huella_de_palabra(datos::huellas_de_nombres_que_abren, c.palabra).encontrada, c.abre);
    EXPECT_EQ(buscar_huella_de_palabra(datos::huellas_de_apellidos_en_pareja, c.palabra).encontrada, c.en_pareja);
    EXPECT_EQ(buscar_huella_de_palabra(datos::huellas_de_otras_palabras_de_nombre, c.palabra).encontrada, c.otra);
  }
}

}  // namespace
}  // namespace motor
