/*
 * Holds the Luhn sum, the ISIN check, the prefix lookup and the shape test to fixed inputs. Some
 * cases compare the sum itself and not just the verdict, so a wrong doubling shows even where the
 * remainder agrees. Many failing inputs are small changes to one valid number.
 */
#include "motor/reglas/reconocedores/isin.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace motor {
namespace {

// Does not check its characters, so it must be given ASCII digits only.
std::vector<uint8_t> cifras(std::string_view s) {
  std::vector<uint8_t> v;
  for (const char c : s) v.push_back(static_cast<uint8_t>(c - '0'));
  return v;
}

TEST(Luhn, VectoresConocidos) {
  struct Caso {
    const char* numero;
    uint32_t suma;
  };
  const Caso casos[] = {
      {"79927398713", 70}, {"79927398710", 67},     {"4111111111111111", 30}, {"4111111111111112", 31},
      {"4012888888881881", 90}, {"378282246310005", 60}, {"5555555555554444", 60}, {"0", 0},
      {"18", 10},  // 1 doubled is 2, plus 8
      {"59", 10},  // 5 doubled is 10, which counts 1, plus 9
  };
  for (const Caso& c : casos) EXPECT_EQ(suma_de_luhn(cifras(c.numero)), c.suma) << c.numero;
  // No digits give 0, although luhn_valido refuses an empty string.
  EXPECT_EQ(suma_de_luhn({}), 0u);
}

// Some of these carry letters after the prefix, as DE000BAY0017 does, so the expansion is also
// tried in the middle of a number.
TEST(Isin, NumerosRealesPasan) {
  for (const char* isin : {"US0378331005", "AU0000XVGZA3", "GB0002634946", "US5949181045", "DE0007164600",
                           "DE000BAY0017", "FR0000131104", "CH0012032048", "NL0000009165", "JP3633400001",
                           "IE00B4L5Y983", "US38259P5089"}) {
    EXPECT_TRUE(tiene_forma_de_isin(isin)) << isin;
    const ComprobacionDeIsin r = isin_valido(isin);
    EXPECT_TRUE(r.valido) << isin;
    EXPECT_EQ(r.suma % 10, 0u) << isin;
  }
  EXPECT_EQ(isin_valido("US0378331005").suma, 50u);
}

// Doubling and taking off 9 still maps the ten digits to ten different values, so one changed
// digit cannot leave the sum a multiple of 10.
TEST(Isin, CualquierCifraCambiadaFalla) {
  const std::string bueno = "US0378331005";
  for (size_t k = 2; k < bueno.size(); ++k) {
    if (bueno[k] < '0' || bueno[k] > '9') continue;
    for (char d = '0'; d <= '9'; ++d) {
      if (d == bueno[k]) continue;
      std::string malo = bueno;
      malo[k] = d;
      EXPECT_FALSE(isin_valido(malo).valido) << malo;
    }
  }
  EXPECT_FALSE(isin_valido("US0373831005").valido);  // 7 and 8 swapped
  EXPECT_FALSE(isin_valido("US0378331006").valido);
}

TEST(Isin, CaracteresYLargosAjenos) {
  EXPECT_FALSE(isin_valido("us0378331005").valido);
  EXPECT_FALSE(isin_valido("US037833100").valido);
  EXPECT_FALSE(isin_valido("US03783310050").valido);
  // The length is right here, so the hyphen alone makes it fail.
  EXPECT_FALSE(isin_valido("US-378331005").valido);
  // Twelve capitals expand to 24 digits, the longest string there is.
  EXPECT_EQ(isin_valido("ZZZZZZZZZZZZ").suma, suma_de_luhn(cifras("353535353535353535353535")));
}

TEST(Isin, Prefijos) {
  for (const char* p : {"US", "ES", "XS", "EU", "AX", "SS", "BQ", "ZW"}) {
    EXPECT_TRUE(es_prefijo_de_isin(p)) << p;
  }
  // The first four are capitals absent from the list, the next two hold small letters, and the
  // rest have the wrong length.
  for (const char* p : {"ZZ", "XK", "UK", "EZ", "us", "Us", "U", "USA", ""}) EXPECT_FALSE(es_prefijo_de_isin(p)) << p;
}

TEST(Isin, FormaPrevia) {
  EXPECT_TRUE(tiene_forma_de_isin("XS2021832634"));
  EXPECT_FALSE(tiene_forma_de_isin("ZZ0378331005"));
  EXPECT_FALSE(tiene_forma_de_isin("us0378331005"));
  EXPECT_FALSE(tiene_forma_de_isin("US037833100A"));  // the last character must be a digit
  EXPECT_FALSE(tiene_forma_de_isin("US03783310a5"));
  EXPECT_FALSE(tiene_forma_de_isin("US037833100"));
}

}  // namespace
}  // namespace motor
