#include "motor/comun/hash.h"

#include <bit>
#include <cstring>

namespace motor {
namespace {

constexpr uint64_t rotar(uint64_t x, int b) noexcept { return (x << b) | (x >> (64 - b)); }

struct EstadoSip {
  uint64_t v0, v1, v2, v3;

  void ronda() noexcept {
    v0 += v1, v1 = rotar(v1, 13), v1 ^= v0, v0 = rotar(v0, 32);
    v2 += v3, v3 = rotar(v3, 16), v3 ^= v2;
    v0 += v3, v3 = rotar(v3, 21), v3 ^= v0;
    v2 += v1, v1 = rotar(v1, 17), v1 ^= v2, v2 = rotar(v2, 32);
  }
};

// The byte-by-byte form is not merged into one load by the compiler, and it was most of the
// cost of hashing a short key: a little-endian machine reads the word as it lies.
uint64_t leer_le64(const uint8_t* p) noexcept {
  if constexpr (std::endian::native == std::endian::little) {
    uint64_t x;
    std::memcpy(&x, p, sizeof x);
    return x;
  } else {
    uint64_t x = 0;
    for (int i = 7; i >= 0; --i) x = (x << 8) | p[i];
    return x;
  }
}

// The last `resto` (< 8) bytes at p, little-endian, read without going past them: two
// overlapping loads of four, or three of one, whose shared bytes agree. Most keys are
// words shorter than eight bytes, so this is most of a call's work outside the rounds.
uint64_t leer_cola_le(const uint8_t* p, size_t resto) noexcept {
  if constexpr (std::endian::native == std::endian::little) {
    if (resto >= 4) {
      uint32_t a, b;
      std::memcpy(&a, p, sizeof a);
      std::memcpy(&b, p + resto - 4, sizeof b);
      return static_cast<uint64_t>(a) | (static_cast<uint64_t>(b) << (8 * (resto - 4)));
    }
    if (resto == 0) return 0;
    return static_cast<uint64_t>(p[0]) | (static_cast<uint64_t>(p[resto / 2]) << (8 * (resto / 2))) |
           (static_cast<uint64_t>(p[resto - 1]) << (8 * (resto - 1)));
  } else {
    uint64_t x = 0;
    for (size_t i = 0; i < resto; ++i) x |= static_cast<uint64_t>(p[i]) << (8 * i);
    return x;
  }
}

template <int C, int D>
uint64_t siphash(ClavesDeHash k, const void* datos, size_t n) noexcept {
  EstadoSip s{k.k0 ^ 0x736f6d6570736575ULL, k.k1 ^ 0x646f72616e646f6dULL, k.k0 ^ 0x6c7967656e657261ULL,
              k.k1 ^ 0x7465646279746573ULL};
  const auto* p = static_cast<const uint8_t*>(datos);
  const size_t enteros = n - n % 8;
  for (size_t i = 0; i < enteros; i += 8) {
    const uint64_t m = leer_le64(p + i);
    s.v3 ^= m;
    for (int r = 0; r < C; ++r) s.ronda();
    s.v0 ^= m;
  }
  // A key of eight bytes or more reads its last few in one load of the eight that end it,
  // shifted down past the ones already taken.
  const size_t resto = n % 8;
  const uint64_t cola = std::endian::native == std::endian::little && n >= 8
                            ? (resto == 0 ? 0 : leer_le64(p + n - 8) >> (8 * (8 - resto)))
                            : leer_cola_le(p + enteros, resto);
  const uint64_t b = (static_cast<uint64_t>(n) << 56) | cola;
  s.v3 ^= b;
  for (int r = 0; r < C; ++r) s.ronda();
  s.v0 ^= b;
  s.v2 ^= 0xff;
  for (int r = 0; r < D; ++r) s.ronda();
  return s.v0 ^ s.v1 ^ s.v2 ^ s.v3;
}

}  // namespace

uint64_t siphash_2_4(ClavesDeHash k, const void* d, size_t n) noexcept { return siphash<2, 4>(k, d, n); }
uint64_t siphash_1_3(ClavesDeHash k, const void* d, size_t n) noexcept { return siphash<1, 3>(k, d, n); }

}  // namespace motor
