#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace motor {

// Whether two byte strings are the same. Most words are short: those are compared in line,
// with no call, the ones of 8 to 16 bytes by two overlapping 8-byte loads.
inline bool mismos_bytes(std::string_view a, std::string_view b) noexcept {
  const size_t n = a.size();
  if (n != b.size()) return false;
  if (n > 16) return std::memcmp(a.data(), b.data(), n) == 0;
  if (n >= 8) {
    uint64_t a0, a1, b0, b1;
    std::memcpy(&a0, a.data(), 8);
    std::memcpy(&b0, b.data(), 8);
    std::memcpy(&a1, a.data() + n - 8, 8);
    std::memcpy(&b1, b.data() + n - 8, 8);
    return ((a0 ^ b0) | (a1 ^ b1)) == 0;
  }
  for (size_t q = 0; q < n; ++q)
    if (a[q] != b[q]) return false;
  return true;
}

}  // namespace motor
