// Finding the next ASCII digit. Prose holds few digits, and the rules that look only at
// runs of digits pass over most of the text; eight bytes tested at once make that pass a
// few operations per eight bytes instead of a branch per byte.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace motor {

// The position of the first ASCII digit of `t` at or after `i`, or `t.size()`.
inline size_t siguiente_cifra(std::string_view t, size_t i) noexcept {
  if constexpr (std::endian::native == std::endian::little) {
    constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = 0x8080808080808080ULL;
    for (; i + 8 <= t.size(); i += 8) {
      uint64_t ocho;
      std::memcpy(&ocho, t.data() + i, 8);
      // Per byte below 0x80: its high bit set where it is at least '0' and at most '9'.
      // Bytes from 0x80 are cleared by `~ocho`, and no carry crosses into the next byte.
      const uint64_t bajos = ocho & ~kAltos;
      const uint64_t cifras = (bajos + kUnos * (0x80 - '0')) & ~(bajos + kUnos * (0x7F - '9')) & ~ocho & kAltos;
      if (cifras != 0) return i + static_cast<size_t>(std::countr_zero(cifras)) / 8;
    }
  }
  while (i < t.size() && !(t[i] >= '0' && t[i] <= '9')) ++i;
  return i;
}

inline bool hay_cifra(std::string_view t) noexcept { return siguiente_cifra(t, 0) < t.size(); }

}  // namespace motor
