/*
 * Checks the range set by hand on a few ranges, then against a std::set given the same random
 * operations. Contents are compared both by lookup and by walking, so an entry that one way
 * reaches and the other misses shows up. The random test carries one set through filling, copying,
 * clearing and refilling.
 */
#include "motor/nucleo/conjunto_de_rangos.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <set>
#include <utility>

namespace motor {
namespace {

using Par = std::pair<uint64_t, uint64_t>;

// The ranges reached by walking the set, each once.
std::set<Par> recorridos(const ConjuntoDeRangos& c) {
  std::set<Par> r;
  for (const RangoDeBytes& x : c) EXPECT_TRUE(r.insert({x.inicio, x.fin}).second) << x.inicio << "," << x.fin;
  return r;
}

TEST(ConjuntoDeRangos, TakesEachRangeOnceAndTellsBothBoundsApart) {
  ConjuntoDeRangos c = nuevo_conjunto_de_rangos({5, 6});
  EXPECT_TRUE(c.empty());
  EXPECT_FALSE(c.contains({0, 0}));
  EXPECT_EQ(c.erase({0, 0}), 0u);
  EXPECT_TRUE(c.insert({3, 8}));
  EXPECT_FALSE(c.insert({3, 8}));
  EXPECT_TRUE(c.insert({3, 9}));
  EXPECT_TRUE(c.insert({0, 0}));
  EXPECT_EQ(c.size(), 3u);
  EXPECT_TRUE(c.contains({3, 8}));
  EXPECT_FALSE(c.contains({8, 3}));
  EXPECT_EQ(c.count({3, 9}), 1u);
  EXPECT_EQ(recorridos(c), (std::set<Par>{{0, 0}, {3, 8}, {3, 9}}));
}

// Against std::set over many random steps on few keys, so runs of slots are long, grow
// and have members erased from their middle; the copy must not share the original's slots.
TEST(ConjuntoDeRangos, AgreesWithAnOrderedSetThroughGrowthErasureAndClearing) {
  for (const uint64_t k0 : {1u, 2u, 77u}) {
    ConjuntoDeRangos c = nuevo_conjunto_de_rangos({k0, 9});
    std::set<Par> esperado;
    // Seeded from the hash key, so a failing round repeats with the same steps.
    std::mt19937_64 azar(k0);
    for (int paso = 0; paso < 20000; ++paso) {
      // 300 starts by 4 ends make 1200 possible ranges for 20000 steps, so repeated inserts and
      // erasures of absent ranges both come up. The end is often below the start, as in {200, 3}:
      // the set is tested on plain pairs.
      const RangoDeBytes r{azar() % 300, azar() % 4};
      const bool nuevo = !esperado.count({r.inicio, r.fin});
      if (azar() % 3 == 0) {
        EXPECT_EQ(c.erase(r), nuevo ? 0u : 1u);
        esperado.erase({r.inicio, r.fin});
      } else {
        EXPECT_EQ(c.insert(r), nuevo);
        esperado.insert({r.inicio, r.fin});
      }
      ASSERT_EQ(c.size(), esperado.size());
    }
    for (uint64_t i = 0; i < 300; ++i)
      for (uint64_t f = 0; f < 4; ++f) ASSERT_EQ(c.contains({i, f}), esperado.count({i, f}) == 1) << i << "," << f;
    EXPECT_EQ(recorridos(c), esperado);

    const ConjuntoDeRangos copia = c;
    c.clear();
    EXPECT_TRUE(c.empty());
    EXPECT_EQ(recorridos(c), std::set<Par>{});
    // Needs `esperado` to be non-empty; two inserts are drawn for each erase on average.
    EXPECT_FALSE(c.contains({esperado.begin()->first, esperado.begin()->second}));
    EXPECT_EQ(recorridos(copia), esperado);
    c.reserve(1000);
    c.insert(copia.begin(), copia.end());
    EXPECT_EQ(recorridos(c), esperado);
  }
}

}  // namespace
}  // namespace motor
