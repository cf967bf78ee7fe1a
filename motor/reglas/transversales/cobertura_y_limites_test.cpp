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

// The spans overlapping a stretch, found from a hint carried from stretch to stretch as the
// text's occurrences are asked (forwards, backwards, from far off, past the list's end),
// are those a test of each span finds, in the order of the walk back, for lists that are
// empty, out of order, or with many spans on one start.
TEST(CoberturaYLimites, SpansFoundFromAHintAreThoseOfEachSpan) {
  uint64_t semilla = 777;
  const auto siguiente = [&semilla](uint64_t tope) {
    semilla = semilla * 6364136223846793005ULL + 1442695040888963407ULL;
    return (semilla >> 33) % tope;
  };
  std::vector<std::vector<Tramo>> listas = {{}, {{5, 9, 1, 1, 0}}, {{7, 9, 1, 1, 0}, {2, 4, 1, 1, 0}, {7, 8, 1, 1, 0}}};
  std::vector<Tramo> en_un_sitio(20, Tramo{30, 31, 1, 1, 0});
  en_un_sitio.push_back({10, 60, 1, 1, 0});
  listas.push_back(en_un_sitio);
  std::vector<Tramo> largos;
  for (uint64_t inicio = 0; largos.size() < 300; inicio += siguiente(4)) largos.push_back({inicio, inicio + 1 + siguiente(12), 1, 1, 0});
  listas.push_back(largos);
  const auto de_cada_uno = [](const std::vector<Tramo>& tramos, uint64_t inicio, uint64_t fin) {
    std::vector<size_t> orden(tramos.size());
    for (size_t i = 0; i < orden.size(); ++i) orden[i] = i;
    std::stable_sort(orden.begin(), orden.end(), [&](size_t a, size_t b) { return tramos[a].inicio < tramos[b].inicio; });
    std::vector<size_t> hallados;
    for (auto k = orden.rbegin(); k != orden.rend(); ++k)
      if (tramos[*k].inicio < fin && tramos[*k].fin > inicio) hallados.push_back(*k);
    return hallados;
  };
  for (const std::vector<Tramo>& tramos : listas) {
    const IndiceDeTramos indice(tramos);
    for (const size_t primera : {size_t{0}, size_t{3}, tramos.size(), tramos.size() + 5}) {
      size_t pista = primera;
      for (int k = 0; k < 400; ++k) {
        // Mostly a little after the last stretch, as the occurrences come; at times anywhere.
        const uint64_t inicio = k % 7 == 6 ? siguiente(1000) : k / 2 + siguiente(3);
        const uint64_t fin = inicio + 1 + siguiente(10);
        std::vector<size_t> hallados;
        indice.recorrer_con_pista(pista, inicio, fin, [&](size_t i) {
          hallados.push_back(i);
          return false;
        });
        EXPECT_EQ(hallados, de_cada_uno(tramos, inicio, fin)) << tramos.size() << " " << inicio << " " << fin;
      }
    }
  }
}

// The walk stops at the first span its caller takes, from the hint as without it.
TEST(CoberturaYLimites, SpansFoundFromAHintStopWhereTheCallerSays) {
  const std::vector<Tramo> tramos = {{0, 4, 1, 1, 0}, {2, 6, 1, 1, 0}, {3, 5, 1, 1, 0}, {8, 9, 1, 1, 0}};
  const IndiceDeTramos indice(tramos);
  size_t pista = 0;
  std::vector<size_t> vistos;
  EXPECT_TRUE(indice.recorrer_con_pista(pista, 1, 4, [&](size_t i) {
    vistos.push_back(i);
    return i == 1;
  }));
  EXPECT_EQ(vistos, (std::vector<size_t>{2, 1}));
  EXPECT_FALSE(indice.recorrer_con_pista(pista, 6, 8, [](size_t) { return true; }));
  vistos.clear();
  EXPECT_FALSE(indice.recorrer_con_pista(pista, 8, 20, [&](size_t i) {
    vistos.push_back(i);
    return false;
  }));
  EXPECT_EQ(vistos, (std::vector<size_t>{3}));
}

}  // namespace
}  // namespace motor
