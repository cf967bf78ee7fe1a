// The UTF-8 check of the texts the entry points take in: most of a text is ASCII, which is
// passed eight bytes at a time, and only the runs of bytes from 0x80 are read character by
// character. ASCII bytes are whole characters and no character of several bytes holds one,
// so a text is valid exactly when each such run is valid on its own.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

#include "motor/comun/utf8.h"

namespace motor {

inline bool texto_utf8_valido(std::string_view texto) noexcept {
  const auto* d = reinterpret_cast<const uint8_t*>(texto.data());
  const size_t n = texto.size();
  constexpr uint64_t kAltos = 0x8080808080808080ULL;
  for (size_t i = 0; i < n;) {
    for (uint64_t w; i + 8 <= n; i += 8) {
      std::memcpy(&w, d + i, 8);
      if ((w & kAltos) != 0) break;
    }
    while (i < n && d[i] < 0x80) ++i;
    if (i == n) break;
    size_t j = i + 1;
    while (j < n && d[j] >= 0x80) ++j;
    if (!es_utf8_valido(d + i, j - i)) return false;
    i = j;
  }
  return true;
}

}  // namespace motor
