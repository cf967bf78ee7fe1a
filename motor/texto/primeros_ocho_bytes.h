// A word's first eight bytes as one number, zeros past its end: a key that tells two words of
// eight bytes or fewer apart by itself and their length, without comparing their bytes.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace motor {

// The bytes past a word may lie past the text, so they are read one by one, unless the
// caller hands the end of the text the word lies in and eight bytes fit before it: then
// they are read at once and those past the word masked off.
inline uint64_t primeros_ocho_bytes(std::string_view w, const char* fin_del_texto = nullptr) noexcept {
  const size_t n = w.size() < 8 ? w.size() : 8;
  if constexpr (std::endian::native == std::endian::little) {
    if (fin_del_texto != nullptr && fin_del_texto - w.data() >= 8) {
      uint64_t ocho;
      std::memcpy(&ocho, w.data(), 8);
      return n == 8 ? ocho : ocho & ((uint64_t{1} << (8 * n)) - 1);
    }
  }
  uint64_t primeros = 0;
  for (size_t k = 0; k < n; ++k) primeros |= uint64_t{static_cast<unsigned char>(w[k])} << (8 * k);
  return primeros;
}

// The eight bytes at `d` read as one number, the first byte lowest: the caller knows eight
// bytes stand there.
inline uint64_t ocho_bytes_en(const void* d) noexcept {
  uint64_t ocho;
  std::memcpy(&ocho, d, 8);
  if constexpr (std::endian::native != std::endian::little) ocho = __builtin_bswap64(ocho);
  return ocho;
}

}  // namespace motor
