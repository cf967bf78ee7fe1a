#include "motor/reglas/transversales/cobertura_y_limites.h"

#include <gtest/gtest.h>

namespace motor {
namespace {

TEST(CoberturaYLimites, WordBoundaries) {
  EXPECT_TRUE(en_limites_de_palabra("Ana,", 0, 3));
  EXPECT_FALSE(en_limites_de_palabra("Anabel", 0, 3));
  EXPECT_FALSE(en_limites_de_palabra("Peñalver", 0, 5));  // ñ and the letters after it are letters
  EXPECT_FALSE(en_limites_de_palabra("Ana2", 0, 3));
  EXPECT_FALSE(en_limites_de_palabra("xAna", 1, 4));
  EXPECT_TRUE(en_limites_de_palabra("Ana", 0, 3));
}

TEST(CoberturaYLimites, TrimToWordCharacters) {
  const std::string_view t = "\xC2\xAB(Ana)\xC2\xBB";
  EXPECT_EQ(recortar_a_caracteres_de_palabra(t), "Ana");
  EXPECT_TRUE(recortar_a_caracteres_de_palabra("-- . --").empty());
  const std::string_view acento = "(Jose\xCC\x81)";  // a combining acute after the e stays
  EXPECT_EQ(recortar_a_caracteres_de_palabra(acento), "Jose\xCC\x81");
}

TEST(CoberturaYLimites, CoveredMask) {
  const std::vector<Tramo> tramos = {{2, 9, 1, 1, 0}, {4, 4, 1, 1, 0}};
  const MascaraDeCubiertos m = mascara_de_cubiertos(5, tramos);
  EXPECT_EQ(m.marcas, (std::vector<uint8_t>{0, 0, 1, 1, 1}));
  EXPECT_EQ(m.vacios, (std::vector<uint64_t>{4}));
  EXPECT_FALSE(toca_lo_cubierto(m, 0, 2));
  EXPECT_TRUE(toca_lo_cubierto(m, 1, 3));
  const MascaraDeCubiertos solo_vacio = mascara_de_cubiertos(10, std::vector<Tramo>{{4, 4, 1, 1, 0}});
  EXPECT_TRUE(toca_lo_cubierto(solo_vacio, 3, 5));
  EXPECT_FALSE(toca_lo_cubierto(solo_vacio, 4, 6));  // only strictly inside counts
}

TEST(CoberturaYLimites, ListJoiners) {
  struct Caso {
    std::string_view texto;
    bool hallada;
    size_t desplazamiento;
  };
  constexpr Caso kCasos[] = {
      {"  , Luis", true, 3}, {" y Luis", true, 2}, {" & Co", true, 2}, {" y", false, 0},
      {" yo", false, 0},     {"and", false, 0},    {" Y Luis", false, 0}, {"", false, 0},
  };
  for (const Caso& c : kCasos) {
    const UnionDeLista u = empieza_por_union_de_lista(c.texto);
    EXPECT_EQ(u.hallada, c.hallada) << c.texto;
    if (c.hallada) {
      EXPECT_EQ(u.desplazamiento, c.desplazamiento) << c.texto;
    }
  }
}

}  // namespace
}  // namespace motor
