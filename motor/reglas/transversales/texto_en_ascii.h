// Whether a text is all ASCII, for the passes whose byte tests stand for character tests only
// then: a byte below 0x80 is a whole character, and a text and its lower-case copy then hold
// the same characters at the same bytes.
// Thread rule: a pure function; any thread may call.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace motor {

// The whole text is read, four words of eight bytes at a time.
inline bool es_ascii_puro(std::string_view t) noexcept {
  constexpr uint64_t kAltos = 0x8080808080808080ULL;
  size_t k = 0;
  for (; k + 32 <= t.size(); k += 32) {
    uint64_t ocho[4];
    std::memcpy(ocho, t.data() + k, sizeof ocho);
    if (((ocho[0] | ocho[1] | ocho[2] | ocho[3]) & kAltos) != 0) return false;
  }
  return std::all_of(t.begin() + static_cast<std::ptrdiff_t>(k), t.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

}  // namespace motor
