// Finding the next ASCII digit. Prose holds few digits, and the rules that look only at
// runs of digits pass over most of the text; eight bytes tested at once make that pass a
// few operations per eight bytes instead of a branch per byte.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "motor/texto/letras_ascii.h"

namespace motor {

// The position of the first ASCII digit of `t` at or after `i`, or `t.size()`. Sixteen
// bytes are tested at once where the machine has the instructions for it, then eight.
inline size_t siguiente_cifra(std::string_view t, size_t i) noexcept {
#if defined(__SSE2__)
  // A byte from 0x80 is negative to the signed comparisons, below '0'.
  const __m128i antes_del_cero = _mm_set1_epi8('0' - 1), tras_el_nueve = _mm_set1_epi8('9' + 1);
  for (; i + 16 <= t.size(); i += 16) {
    const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t.data() + i));
    const auto cifras = static_cast<unsigned>(
        _mm_movemask_epi8(_mm_and_si128(_mm_cmpgt_epi8(c, antes_del_cero), _mm_cmplt_epi8(c, tras_el_nueve))));
    if (cifras != 0) return i + static_cast<size_t>(std::countr_zero(cifras));
  }
#endif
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

// The position of the first byte of `t` at or after `i` that is no ASCII digit, or `t.size()`:
// the end of a run of digits, eight bytes tested at once, as a long run is read past.
inline size_t fin_de_las_cifras(std::string_view t, size_t i) noexcept {
  if constexpr (std::endian::native == std::endian::little) {
    for (; i + 8 <= t.size(); i += 8) {
      uint64_t ocho;
      std::memcpy(&ocho, t.data() + i, 8);
      const uint64_t otras = ~ascii_entre(ocho, '0', '9') & 0x8080808080808080ULL;
      if (otras != 0) return i + static_cast<size_t>(std::countr_zero(otras)) / 8;
    }
  }
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
  return i;
}

// The start of the run of ASCII digits of `t` that ends at `fin`, no further back than
// `limite`; eight bytes tested at once, as a long run is read back over.
inline size_t inicio_de_las_cifras(std::string_view t, size_t limite, size_t fin) noexcept {
  size_t desde = fin;
  if constexpr (std::endian::native == std::endian::little) {
    while (desde >= limite + 8) {
      uint64_t ocho;
      std::memcpy(&ocho, t.data() + desde - 8, 8);
      // The last other byte of the eight ends the run: the bytes after it are its digits.
      const uint64_t otras = ~ascii_entre(ocho, '0', '9') & 0x8080808080808080ULL;
      if (otras != 0) return desde - static_cast<size_t>(std::countl_zero(otras)) / 8;
      desde -= 8;
    }
  }
  while (desde > limite && t[desde - 1] >= '0' && t[desde - 1] <= '9') --desde;
  return desde;
}

}  // namespace motor
