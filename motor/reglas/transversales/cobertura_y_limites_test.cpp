#include "motor/reglas/transversales/cobertura_y_limites.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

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
  EXPECT_EQ(m.largo, 5u);
  for (uint64_t i = 0; i < 5; ++i) EXPECT_EQ(m.cubierto(i), i >= 2) << i;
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

// The ranges come in as runs by start (one, a few, or more than the runs merged), with equal
// starts across runs; every stretch gets the same answer as a test of each range.
TEST(CoberturaYLimites, OverlapOfRangesAddedInRuns) {
  for (const size_t corridas : {size_t{1}, size_t{3}, size_t{8}, size_t{40}}) {
    std::vector<RangoDeBytes> todos;
    uint64_t semilla = 12345 + corridas;
    const auto siguiente = [&semilla](uint64_t tope) {
      semilla = semilla * 6364136223846793005ULL + 1442695040888963407ULL;
      return (semilla >> 33) % tope;
    };
    RangosConMaximos rangos;
    for (size_t c = 0; c < corridas; ++c) {
      uint64_t inicio = siguiente(20);
      for (int k = 0; k < 12; ++k) {
        inicio += siguiente(15);
        const uint64_t fin = inicio + 1 + siguiente(9);
        rangos.anadir(inicio, fin);
        todos.push_back({inicio, fin});
      }
    }
    rangos.preparar();
    for (uint64_t inicio = 0; inicio < 200; inicio += 3) {
      for (uint64_t largo = 1; largo < 7; largo += 2) {
        const uint64_t fin = inicio + largo;
        const bool esperado = std::any_of(todos.begin(), todos.end(), [&](const RangoDeBytes& r) {
          return r.inicio < fin && r.fin > inicio;
        });
        EXPECT_EQ(rangos.solapa(inicio, fin), esperado) << corridas << " " << inicio << " " << fin;
      }
    }
  }
}

}  // namespace
}  // namespace motor
