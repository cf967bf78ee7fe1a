#include "motor/nucleo/memoria_de_ventanas.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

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

// The window answers' words are kept apart from the walks' own, at the same places, and the
// room made ahead for them keeps every one through the growths past it.
TEST(MemoriaDeVentanas, KeepsTheWindowAnswersWordsApartFromTheWalks) {
  MemoriaDeVentanas m;
  m.prever_alcances(100);
  for (size_t p = 0; p < 3000; ++p) m.guardar_alcances(p * 13, static_cast<uint32_t>(p) + 1);
  for (size_t p = 0; p < 3000; p += 2) m.guardar(p * 13, 7);
  m.prever_alcances(1u << 20);  // room already made: nothing changes
  for (size_t p = 0; p < 3000; ++p) {
    ASSERT_EQ(m.leer_alcances(p * 13), static_cast<uint32_t>(p) + 1) << p;
    ASSERT_EQ(m.leer(p * 13), p % 2 == 0 ? std::optional<uint32_t>(7) : std::nullopt) << p;
  }
  EXPECT_EQ(m.leer_alcances(1), std::nullopt);
}

}  // namespace
}  // namespace motor
