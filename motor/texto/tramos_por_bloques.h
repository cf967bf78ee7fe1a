// Cutting a text into maximal runs of "inside" characters, 64 bytes at a time. Most bytes of
// any text are ASCII, and there a word or token is a run of bytes of some fixed classes: each
// block's ASCII bytes are classed at once into a bit mask, only the characters from 0x80 are
// decoded one by one, and the runs are read off the mask by counting zeros instead of by a
// branch a byte.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "motor/comun/utf8.h"

namespace motor {

#if defined(__SSE2__)

// The A-Z and a-z bytes of a block of 16. Folding to lower case puts the letters in 'a'-'z';
// shifted to the bottom of the signed range they are the 26 smallest values, and no byte
// from 0x80 lands there.
inline __m128i letras_ascii_de_dieciseis(__m128i x) noexcept {
  const __m128i bajas = _mm_or_si128(x, _mm_set1_epi8(0x20));
  const __m128i corridas = _mm_add_epi8(bajas, _mm_set1_epi8(static_cast<char>(0x80 - 'a')));
  return _mm_cmplt_epi8(corridas, _mm_set1_epi8(static_cast<char>(-128 + 26)));
}

// The bytes of a block of 16 that lie in [primero, primero + cuantos), for ASCII bounds.
inline __m128i bytes_entre(__m128i x, unsigned char primero, unsigned char cuantos) noexcept {
  const __m128i corridos = _mm_add_epi8(x, _mm_set1_epi8(static_cast<char>(0x80 - primero)));
  return _mm_cmplt_epi8(corridos, _mm_set1_epi8(static_cast<char>(-128 + cuantos)));
}

// Bits [desde, hasta) of a block's mask, 0 <= desde < hasta <= 64.
inline uint64_t bits_entre(size_t desde, size_t hasta) noexcept {
  return (hasta == 64 ? ~uint64_t{0} : (uint64_t{1} << hasta) - 1) & ~((uint64_t{1} << desde) - 1);
}
inline void poner_clase(uint64_t& marca, size_t desde, size_t hasta, bool dentro) noexcept {
  const uint64_t bits = bits_entre(desde, hasta);
  marca = dentro ? marca | bits : marca & ~bits;
}

// The runs of one block whose inside bytes are the bits of `marca` (bit k: byte base + k):
// each run that ends in the block is handed to `anadir`; `dentro` and `inicio` carry the run
// the block ends in, if any, into the next. Runs start where an inside byte follows an outside
// one and end where an outside byte follows an inside one, the byte before the block being the
// state carried into it: the two masks alternate, so each start pairs with the next end, read
// off by counting zeros.
template <class Anadir>
[[gnu::always_inline]] inline void tramos_de_la_marca(uint64_t marca, size_t base, bool& dentro, size_t& inicio,
                                                      Anadir& anadir) {
  const uint64_t antes = (marca << 1) | (dentro ? 1u : 0u);
  uint64_t empiezan = marca & ~antes;
  uint64_t acaban = ~marca & antes;
  if (dentro && acaban != 0) {
    anadir(inicio, base + static_cast<unsigned>(std::countr_zero(acaban)));
    acaban &= acaban - 1;
  }
  while (empiezan != 0) {
    const size_t desde = base + static_cast<unsigned>(std::countr_zero(empiezan));
    empiezan &= empiezan - 1;
    if (acaban == 0) {
      inicio = desde;
      break;
    }
    anadir(desde, base + static_cast<unsigned>(std::countr_zero(acaban)));
    acaban &= acaban - 1;
  }
  dentro = (marca >> 63) != 0;
}

// The decoding of a character from U+0080 that the walk below makes by default.
struct LeerCaracterNoAscii {
  char32_t operator()(std::string_view texto, size_t pos, size_t* siguiente) const noexcept {
    return leer_caracter_no_ascii(texto, pos, siguiente);
  }
};

// Calls `anadir(inicio, fin)` for each maximal run of inside characters of `texto`, in order.
// `dentro_ascii(bloque)` gives the inside ASCII bytes of 16 (never a byte from 0x80);
// `dentro_no_ascii(c, anterior)` tells whether a character from U+0080 is inside, where
// `anterior` is whether the character before it was (false at the text's start). `leer`
// decodes each such character, as `leer_caracter_no_ascii` does, for a caller that also
// checks it.
template <class DentroAscii, class DentroNoAscii, class Anadir, class Leer = LeerCaracterNoAscii>
void recorrer_tramos_por_bloques(std::string_view texto, DentroAscii dentro_ascii, DentroNoAscii dentro_no_ascii,
                                 Anadir anadir, Leer leer = {}) {
  const size_t n = texto.size();
  const auto* const d = reinterpret_cast<const unsigned char*>(texto.data());
  bool dentro = false;
  size_t inicio = 0;
  for (size_t base = 0; base < n;) {
    const size_t largo = std::min<size_t>(64, n - base);
    // The last block is read from a copy padded with zero bytes, which are never inside.
    alignas(16) unsigned char relleno[64];
    const unsigned char* p = d + base;
    if (largo < 64) {
      std::memset(relleno, 0, sizeof relleno);
      std::memcpy(relleno, p, largo);
      p = relleno;
    }
    uint64_t marca = 0, altos = 0;
    for (unsigned k = 0; k < 4; ++k) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
      marca |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(dentro_ascii(x)))) << (16 * k);
      altos |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(x))) << (16 * k);
    }
    // Characters from 0x80 in text order, each from where the one before ended, so that a
    // stray continuation byte is read on its own as a byte walk reads it. Every byte a
    // character takes, even an ASCII one a broken sequence swallows, gets its class; a run
    // of such characters of one class is walked at once and written to the mask once, and
    // the character that changes the class starts the next run.
    const size_t fin_del_bloque = base + largo;
    size_t siguiente = fin_del_bloque;
    while (altos != 0) {
      const auto j = static_cast<unsigned>(std::countr_zero(altos));
      const bool anterior = j == 0 ? dentro : ((marca >> (j - 1)) & 1) != 0;
      size_t q = base + j, tras;
      const bool clase = dentro_no_ascii(leer(texto, q, &tras), anterior);
      for (q = tras; q < fin_del_bloque && d[q] >= 0x80; q = tras)
        if (dentro_no_ascii(leer(texto, q, &tras), clase) != clase) break;
      const size_t hasta = std::min<size_t>(q - base, 64);
      poner_clase(marca, j, hasta, clase);
      altos &= ~bits_entre(j, hasta);
      // A character that runs past the block takes the rest of its bytes with it.
      siguiente = std::max(siguiente, q);
    }
    tramos_de_la_marca(marca, base, dentro, inicio, anadir);
    base = siguiente;
  }
  if (dentro) anadir(inicio, n);
}

// The same for runs of ASCII bytes alone, `dentro_ascii(bloque)` giving the inside bytes of
// 16: no byte from 0x80 is ever inside, a character past ASCII ends a run as any outside byte
// does, and nothing is decoded.
template <class DentroAscii, class Anadir>
void recorrer_tramos_ascii_por_bloques(std::string_view texto, DentroAscii dentro_ascii, Anadir anadir) {
  const size_t n = texto.size();
  bool dentro = false;
  size_t inicio = 0;
  for (size_t base = 0; base < n; base += 64) {
    // The last block is read from a copy padded with zero bytes, which are never inside.
    alignas(16) char relleno[64];
    const char* p = texto.data() + base;
    if (n - base < 64) {
      std::memset(relleno, 0, sizeof relleno);
      std::memcpy(relleno, p, n - base);
      p = relleno;
    }
    uint64_t marca = 0;
    for (unsigned k = 0; k < 4; ++k) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
      marca |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(dentro_ascii(x)))) << (16 * k);
    }
    tramos_de_la_marca(marca, base, dentro, inicio, anadir);
  }
  if (dentro) anadir(inicio, n);
}

#endif

}  // namespace motor
