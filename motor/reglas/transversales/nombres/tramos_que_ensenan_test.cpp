#include "motor/reglas/transversales/nombres/tramos_que_ensenan.h"

#include <gtest/gtest.h>

#include <string>

#include "motor/reglas/transversales/nombres/pruebas_del_repaso.h"

namespace motor {
namespace {

// A text said to be of one piece is one to por_piezas_entre_comas, wherever in an eight-byte
// block its blank or comma stands; a blank or comma at an end, though it parts nothing, only
// sends the text the long way.
TEST(TramosQueEnsenan, DeUnaPiezaSoloCuandoLasPiezasSonUnaONinguna) {
  const struct {
    std::string texto;
    bool de_una_pieza;
  } casos[] = {
      {"", true}, {"Quintanillaceberenguer", true}, {"O'Neil-Smith", true}, {"Núñez", true}, {"Zoë", true},
      {"Ứngdung", true}, {"Ab.Cd.Ef.Gh.Ij", true}, {"Abc\x01" "def", true}, {"Ana Ruiz", false},
      {"Jean\tPierre", false}, {"Ana\nRuiz", false}, {"María\xC2\xA0" "Pérez", false},
      {"Müller\xE3\x80\x80" "Schmidt", false}, {"Abcdefg,h", false}, {"Abcdefgh,i", false},
      {"Abcdefghijklmnop q", false}, {"Ana\xE2\x80\x83" "Ruiz", false}, {"Ruiz,", false}, {"\xE2\x80\x83" "Ana", false},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.texto);
    size_t piezas = 0;
    por_piezas_entre_comas(c.texto, [&](std::string_view) { ++piezas; });
    EXPECT_EQ(de_una_pieza(c.texto), c.de_una_pieza);
    if (de_una_pieza(c.texto)) {
      EXPECT_LE(piezas, 1u);
    }
  }
}

}  // namespace
}  // namespace motor
