// Sixteen bytes of a text told at once where the processor reads them so: one bit a byte,
// the first byte in the lowest bit. The walks over a whole text that pass runs of ASCII
// letters and digits, or the blanks between them, ask these instead of one table look a byte.
#pragma once

#if defined(__SSE2__)
#include <emmintrin.h>

namespace motor::bloques_ascii {

inline __m128i leer(const unsigned char* p) noexcept { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); }

// The bytes from `desde` to `hasta`, both included, compared without sign. A byte's distance
// above `desde`, moved by 0x80 into the signed order, is told by one signed comparison.
inline __m128i en_rango(__m128i w, unsigned char desde, unsigned char hasta) noexcept {
  if (hasta < desde) return _mm_setzero_si128();
  const unsigned ancho = static_cast<unsigned>(hasta - desde) + 1;
  if (ancho == 256) return _mm_set1_epi8(-1);
  const __m128i corrido = _mm_add_epi8(w, _mm_set1_epi8(static_cast<char>(0x80 - desde)));
  return _mm_cmplt_epi8(corrido, _mm_set1_epi8(static_cast<char>(0x80 + ancho)));
}

inline unsigned bits(__m128i m) noexcept { return static_cast<unsigned>(_mm_movemask_epi8(m)); }

// ASCII letters and digits.
inline unsigned letras_y_cifras(__m128i w) noexcept {
  return bits(_mm_or_si128(en_rango(w, '0', '9'), en_rango(_mm_or_si128(w, _mm_set1_epi8(0x20)), 'a', 'z')));
}

// ASCII blanks: the space and \t to \r.
inline unsigned blancos(__m128i w) noexcept {
  return bits(_mm_or_si128(_mm_cmpeq_epi8(w, _mm_set1_epi8(' ')), en_rango(w, '\t', '\r')));
}

// The first bytes of characters from U+0080 (0xC0 and up).
inline unsigned primeros_no_ascii(__m128i w) noexcept {
  return bits(_mm_cmpeq_epi8(_mm_max_epu8(w, _mm_set1_epi8(static_cast<char>(0xC0))), w));
}

}  // namespace motor::bloques_ascii
#endif
