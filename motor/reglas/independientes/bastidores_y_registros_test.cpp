#include "motor/reglas/independientes/bastidores_y_registros.h"

#include <gtest/gtest.h>

#include <array>
#include <string_view>

namespace motor {
namespace {

TEST(BastidoresYRegistros, CifraDeControlDelBastidor) {
  struct Caso {
    std::string_view ficha;
    bool bueno;
  };
  const Caso casos[] = {
      {"1M8GDM9AXKP042788", true},   // check character X
      {"1HGCM82633A004352", true},   // check character 3
      {"1hgcm82633a004352", true},   // small letters read as capitals
      {"1HGCM82643A004352", false},  // wrong check character
      {"1HGCM82633A0O4352", false},  // O is never used
      {"1HGCM82633A0Q4352", false},  // nor Q
      {"WVWZZZ1JZ3W386752", false},  // a European number without a check character
      {"1HGCM82633A00435", false},   // 16 characters
      {"12345678901234567", false},  // all digits
      {"1HGCM-2633A004352", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(bastidor_con_cifra_de_control(c.ficha), c.bueno) << c.ficha;
}

TEST(BastidoresYRegistros, NifPortugues) {
  EXPECT_TRUE(validar_nif_portugues(std::array<uint8_t, 9>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_FALSE(validar_nif_portugues(std::array<uint8_t, 9>{1, 2, 3, 4, 5, 6, 7, 8, 0}));
  // A remainder of 0 or 1 gives the check digit 0: 5·9 + 0 ... = 45, 45 mod 11 = 1.
  EXPECT_TRUE(validar_nif_portugues(std::array<uint8_t, 9>{5, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(BastidoresYRegistros, FormaDelRegistroConPrefijoDePais) {
  struct Caso {
    std::string_view ficha;
    bool bueno;
  };
  const Caso casos[] = {
      {"DE123456789", true},        {"DE123456789012345", true}, {"DE12345678A", false},
      {"ESB12345678", true},        {"ES12345678Z", true},       {"ESAB12345CD", false},  // 5 digits only
      {"ES1234567890", false},      {"FR12345678901234", true},  {"FR1234567890123", false},
      {"GB123456789000", true},     {"GB123456789000123", true}, {"GB1234567890001", false},
      {"XI123456789000", true},     {"IE1234567A", true},        {"IE1234567AB", true},
      {"IE123456AB", false},        {"IE1234567a", false},       {"IT12345678901", true},
      {"IT1234567890", false},      {"PT123456789", true},       {"PT123456780", false},  // wrong check digit
      {"NL123456789", false},       {"De123456789", false},      {"DEA23456789", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(forma_de_registro_con_prefijo_de_pais(c.ficha), c.bueno) << c.ficha;
}

}  // namespace
}  // namespace motor
