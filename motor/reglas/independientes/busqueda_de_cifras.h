// Finding the next ASCII digit. Prose holds few digits, and the rules that look only at
// runs of digits pass over most of the text; eight bytes tested at once make that pass a
// few operations per eight bytes instead of a branch per byte.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "motor/texto/letras_ascii.h"

namespace motor {

// The position of the first ASCII digit of `t` at or after `i`, or `t.size()`.
inline size_t siguiente_cifra(std::string_view t, size_t i) noexcept {
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= t.size(); i += 8) {
      uint64_t ocho;
      std::memcpy(&ocho, t.data() + i, 8);
      const uint64_t cifras = ascii_entre(ocho, '0', '9');
      if (cifras != 0) return i + static_cast<size_t>(std::countr_zero(cifras)) / 8;
    }
  }
  while (i < t.size() && !(t[i] >= '0' && t[i] <= '9')) ++i;
  return i;
}

inline bool hay_cifra(std::string_view t) noexcept { return siguiente_cifra(t, 0) < t.size(); }

}  // namespace motor
