// The category table against the register the recognisers follow: which country each code
// belongs to and which codes are treated apart.
#include <gtest/gtest.h>

#include <string_view>

#include "motor/nucleo/categorias.h"

namespace motor {
namespace {

struct Grupo {
  std::string_view pais;  // empty: no country
  unsigned desde, hasta;
};

// In code order; every code from 0 to 243 in exactly one row.
constexpr Grupo kGrupos[] = {
    {"ES", 0, 6},     {"AU", 7, 17},    {"DE", 18, 27},   {"IT", 28, 41},   {"FR", 42, 52},   {"PT", 53, 73},
    {"GB", 74, 89},   {"IE", 90, 102},  {"US", 103, 104}, {"GB", 105, 107}, {"FR", 108, 108}, {"US", 109, 115},
    {"ES", 116, 122}, {"AU", 123, 131}, {"IT", 132, 140}, {"AU", 141, 141}, {"MX", 142, 145}, {"AR", 146, 151},
    {"BR", 152, 163}, {"CL", 164, 165}, {"CO", 166, 169}, {"PE", 170, 173}, {"PA", 174, 177}, {"CH", 178, 181},
    {"LU", 182, 187}, {"AT", 188, 193}, {"CA", 194, 196}, {"BE", 197, 200}, {"LI", 201, 204}, {"MC", 205, 207},
    {"SG", 208, 210}, {"NZ", 211, 214}, {"CR", 215, 218}, {"UY", 219, 221}, {"", 222, 231},   {"AU", 232, 232},
    {"", 233, 243},
};

TEST(RegistroDeCategorias, CadaCodigoEsDeSuPais) {
  unsigned siguiente = 0;
  for (const Grupo& g : kGrupos) {
    ASSERT_EQ(g.desde, siguiente);
    for (unsigned c = g.desde; c <= g.hasta; ++c) {
      const uint8_t pais = pais_de_categoria(static_cast<uint8_t>(c));
      if (g.pais.empty()) {
        EXPECT_EQ(pais, kSinPais) << c;
      } else {
        EXPECT_EQ(codigo_de_pais(pais), g.pais) << c;
      }
    }
    siguiente = g.hasta + 1;
  }
  EXPECT_EQ(siguiente, kCategorias);
}

TEST(RegistroDeCategorias, LosPaisesVanEnSuOrden) {
  constexpr std::string_view orden[] = {"ES", "AU", "DE", "IT", "FR", "PT", "GB", "IE", "US", "MX", "AR", "BR", "CL", "CO",
                                        "PE", "UY", "PA", "CH", "LU", "AT", "CA", "BE", "LI", "MC", "SG", "NZ", "CR"};
  for (uint8_t i = 0; i < 27; ++i) EXPECT_EQ(codigo_de_pais(i), orden[i]) << int{i};
  EXPECT_EQ(codigo_de_pais(kSinPais), "");
}

TEST(RegistroDeCategorias, LosCodigosEspeciales) {
  for (unsigned c = 0; c < 256; ++c) {
    const bool especial = c == 14 || c == 234 || c == 236 || c == 237 || c == 242 || c == 243;
    EXPECT_EQ(categoria_no_especial(static_cast<uint8_t>(c)), !especial) << c;
  }
  // Money amounts are the one code off by default.
  const ConjuntoDeCategorias serie = apagadas_de_serie();
  for (unsigned c = 0; c < 256; ++c) EXPECT_EQ(serie.contiene(static_cast<uint8_t>(c)), c == 231) << c;
}

}  // namespace
}  // namespace motor
