#include "motor/reglas/organizaciones/pieza_corta_sin_puntos.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace motor {
namespace {

TEST(PiezaCortaSinPuntos, BajaLasPiezasAsciiQueCabenYRechazaLasDemas) {
  struct Caso {
    std::string pieza;
    bool ascii;
    std::string_view bajada;
  };
  const Caso casos[] = {
      {"S.A.", true, "sa"},
      {"GmbH", true, "gmbh"},
      {"e.V.", true, "ev"},
      {"...", true, ""},
      {"", true, ""},
      {"S\xC3\xA0rl", false, ""},                       // a byte past ASCII: folded in full elsewhere
      {std::string(8, 'A'), true, "aaaaaaaa"},          // exactly the buffer's size
      {std::string(9, 'A'), false, ""},                 // one byte more than the buffer
      {std::string(8, 'A') + ".", false, ""},           // its full stop would fit, the piece does not
  };
  for (const Caso& c : casos) {
    char corta[8];
    size_t largo = 99;
    const bool ascii = bajar_sin_puntos_si_es_ascii(c.pieza, corta, largo);
    EXPECT_EQ(ascii, c.ascii) << c.pieza;
    if (ascii) {
      EXPECT_EQ(std::string_view(corta, largo), c.bajada) << c.pieza;
    }
  }
}

}  // namespace
}  // namespace motor
