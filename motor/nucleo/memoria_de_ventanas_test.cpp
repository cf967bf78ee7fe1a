#include "motor/nucleo/memoria_de_ventanas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "motor/texto/huellas.h"
#include "motor/texto/sondas_de_frases.h"

namespace motor {
namespace {

// Places as a text's word starts give them, dense and spread, far past the first table's
// room, and every one read back after all were kept and after some were kept anew.
TEST(MemoriaDeVentanas, KeepsAWordPerPlaceThroughEveryGrowth) {
  MemoriaDeVentanas m;
  EXPECT_EQ(m.leer(0), std::nullopt);
  std::vector<size_t> posiciones;
  for (size_t p = 0; p < 5000; ++p) posiciones.push_back(p);                   // every byte
  for (size_t p = 5000; p < 400000; p += 64) posiciones.push_back(p);          // one stride
  for (size_t p = 400000; p < 4000000; p += 4096) posiciones.push_back(p + 7);  // another
  const auto valor = [](size_t p) { return static_cast<uint32_t>(p * 2654435761u) | 1u; };
  for (size_t p : posiciones) m.guardar(p, valor(p));
  for (size_t p : posiciones) ASSERT_EQ(m.leer(p), valor(p)) << p;
  EXPECT_EQ(m.leer(5001), std::nullopt);
  EXPECT_EQ(m.leer(400000), std::nullopt);
  for (size_t p = 0; p < 5000; p += 3) m.guardar(p, 0);  // a later walk knows more
  for (size_t p = 0; p < 5000; ++p) ASSERT_EQ(m.leer(p), p % 3 == 0 ? 0u : valor(p)) << p;
}

TEST(MemoriaDeVentanas, APlaceBeyondThirtyTwoBitsIsNotKept) {
  MemoriaDeVentanas m;
  const size_t lejos = size_t{UINT32_MAX};
  m.guardar(lejos, 5);
  m.guardar(lejos + 1, 6);
  m.guardar(lejos - 1, 7);
  EXPECT_EQ(m.leer(lejos), std::nullopt);
  EXPECT_EQ(m.leer(lejos + 1), std::nullopt);
  EXPECT_EQ(m.leer(lejos - 1), 7u);
  // The wrapped key of a far place is not another place's.
  EXPECT_EQ(m.leer(0), std::nullopt);
}

bool misma_sonda(const SondaDeFrases& a, const SondaDeFrases& b) {
  return a.inicio == b.inicio && a.cubetas[0] == b.cubetas[0] && a.cubetas[1] == b.cubetas[1] &&
         a.cubetas[2] == b.cubetas[2];
}

// More tables than the memory has slots, asked over and over in two orders so that they
// take each other's slots, each answered as `preparar_sonda` answers; then a table changed
// in place, its seed or its counts, is worked out anew rather than taken for the old one.
TEST(MemoriaDeVentanas, ATablesProbeStateIsItsOwnThroughSharedSlotsAndChanges) {
  static const uint8_t kConteos[][3] = {{1, 2, 3}, {2, 4, 5}, {3, 4, 5}, {1, 3, 6}};
  std::vector<TablaDeFrases> tablas(300);
  for (size_t k = 0; k < tablas.size(); ++k) {
    tablas[k].semilla = 0x9E3779B97F4A7C15ULL * (k + 1);
    tablas[k].conteos = {kPrestada, kConteos[k % 4], 1 + k % 3};
  }
  MemoriaDeVentanas m;
  for (int vuelta = 0; vuelta < 3; ++vuelta) {
    for (const TablaDeFrases& t : tablas) ASSERT_TRUE(misma_sonda(m.sonda_de(t), preparar_sonda(t)));
    for (size_t k = tablas.size(); k-- > 0;) ASSERT_TRUE(misma_sonda(m.sonda_de(tablas[k]), preparar_sonda(tablas[k])));
  }
  TablaDeFrases& t = tablas[7];
  const SondaDeFrases antes = m.sonda_de(t);
  t.semilla ^= 1;
  EXPECT_FALSE(misma_sonda(m.sonda_de(t), antes));
  EXPECT_TRUE(misma_sonda(m.sonda_de(t), preparar_sonda(t)));
  t.conteos = {kPrestada, kConteos[3], 3};  // 1, 3 and 6 words: no bucket of two
  EXPECT_EQ(m.sonda_de(t).cubetas[1], SondaDeFrases::kSinCubeta);
  EXPECT_TRUE(misma_sonda(m.sonda_de(t), preparar_sonda(t)));
}

}  // namespace
}  // namespace motor
