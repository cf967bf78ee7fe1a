#include "motor/reglas/idiomas/pares_iniciales.h"

#include <gtest/gtest.h>

#include <string_view>

#include "motor/datos/listas_veladas.h"

namespace motor {
namespace {

// The forms of address with h: herr, herrn, hr, hrn.
TEST(ParesIniciales, SoloLasPalabrasDeUnParDeLaLista) {
  const ParesIniciales pares({&datos::tratamientos_con_h_aleman});
  const struct {
    std::string_view palabra;
    bool puede;
  } casos[] = {
      {"Herrn", true}, {"HRN", true}, {"hr", true},
      {"Hoy", false},  {"ho", false}, {"Ab", false},
      // Too short, or a second byte that is no ASCII letter: left to the lookup.
      {"", true},      {"H", true},   {"H2", true},  {"H\xC3\xA9", true}, {"\xC3\x9C" "ber", true},
  };
  for (const auto& c : casos) EXPECT_EQ(pares.puede(c.palabra), c.puede) << c.palabra;
}

// The pairs of every list handed in: the loose greetings add "gu" (guten) and "mo" (moin).
TEST(ParesIniciales, LasListasSeSuman) {
  const ParesIniciales pares({&datos::tratamientos_con_h_aleman, &datos::saludos_sueltos_aleman});
  EXPECT_TRUE(pares.puede("Herr"));
  EXPECT_TRUE(pares.puede("Guten"));
  EXPECT_TRUE(pares.puede("MOIN"));
  EXPECT_FALSE(pares.puede("Gil"));
}

}  // namespace
}  // namespace motor
