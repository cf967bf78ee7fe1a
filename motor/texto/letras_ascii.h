// Runs of ASCII letters, found eight bytes at a time. Words are mostly such runs, and the
// loops that cut a text into words or tokens would otherwise pass over them a byte and a
// branch at a time.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace motor {

// The high bit of each of the eight bytes of `ocho` that is an ASCII byte from `menor` to
// `mayor` (both below 0x80), the others' bytes zero. The high bit of each byte is set aside
// first, so that no byte carries into the next; bytes from 0x80 are cleared by `~ocho`.
constexpr uint64_t ascii_entre(uint64_t ocho, unsigned char menor, unsigned char mayor) noexcept {
  constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = 0x8080808080808080ULL;
  const uint64_t bajos = ocho & ~kAltos;
  return (bajos + kUnos * (0x80 - menor)) & ~(bajos + kUnos * (0x7F - mayor)) & ~ocho & kAltos;
}

// How many ASCII letters (A-Z, a-z) open the eight bytes at `d`, 8 when all are. Per byte
// below 0x80, a letter is what folding to lower case puts in 'a'-'z'; no carry crosses into
// the next byte, and bytes from 0x80 are never letters.
inline size_t letras_ascii_de_ocho(const char* d) noexcept {
  constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = 0x8080808080808080ULL;
  uint64_t ocho;
  std::memcpy(&ocho, d, 8);
  if constexpr (std::endian::native != std::endian::little) ocho = __builtin_bswap64(ocho);
  // Setting 0x20 folds a letter to lower case and leaves every high bit as it was.
  const uint64_t letras = ascii_entre(ocho | kUnos * 0x20, 'a', 'z');
  const uint64_t otras = ~letras & kAltos;
  return otras == 0 ? 8 : static_cast<size_t>(std::countr_zero(otras)) / 8;
}

// Whether the eight bytes at `p` are all a-z. The high bit of each is set aside first, so
// that no byte carries into the next.
inline bool ocho_minusculas_ascii(const char* p) noexcept {
  uint64_t ocho;
  std::memcpy(&ocho, p, 8);
  return ascii_entre(ocho, 'a', 'z') == 0x8080808080808080ULL;
}

inline bool es_letra_ascii_de(char c) noexcept {
  return static_cast<unsigned char>((static_cast<unsigned char>(c) | 0x20) - 'a') < 26;
}

// The first position at or after `desde` that holds no ASCII letter, or `t.size()`. The
// first two bytes are tested one at a time: a run that short, as the letters of a code or
// the end of a word, is over before a block would be read.
inline size_t fin_de_letras_ascii(std::string_view t, size_t desde) noexcept {
  size_t p = desde;
  if (p >= t.size() || !es_letra_ascii_de(t[p])) return p;
  if (++p >= t.size() || !es_letra_ascii_de(t[p])) return p;
  for (++p; p + 8 <= t.size(); p += 8)
    if (const size_t n = letras_ascii_de_ocho(t.data() + p); n < 8) return p + n;
  while (p < t.size() && es_letra_ascii_de(t[p])) ++p;
  return p;
}

}  // namespace motor
