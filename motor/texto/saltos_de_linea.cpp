#include "motor/texto/saltos_de_linea.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace motor {

namespace {

constexpr size_t kBloque = 64;

// The places of `byte` among the 64 bytes from `p`, one bit each, the first byte lowest.
uint64_t marca_del_byte(const char* p, char byte) noexcept {
#if defined(__SSE2__)
  const __m128i buscado = _mm_set1_epi8(byte);
  uint64_t marca = 0;
  for (unsigned k = 0; k < kBloque / 16; ++k) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    marca |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(x, buscado)))} << (16 * k);
  }
  return marca;
#else
  uint64_t marca = 0;
  for (size_t k = 0; k < kBloque; ++k) marca |= uint64_t{p[k] == byte} << k;
  return marca;
#endif
}

}  // namespace

// The text is read 64 bytes a step and each block's places are read off its mask: a text of
// short lines, or of line feeds only, would otherwise pay a search call for every line.
SaltosDeLinea::SaltosDeLinea(std::string_view texto, char byte) : largo_(texto.size()) {
  const char* const base = texto.data();
  const size_t n = texto.size();
  const size_t en_bloques = n - n % kBloque;
  for (size_t b = 0; b < en_bloques; b += kBloque)
    for (uint64_t marca = marca_del_byte(base + b, byte); marca != 0; marca &= marca - 1)
      saltos_.push_back(b + static_cast<size_t>(std::countr_zero(marca)));
  for (size_t k = en_bloques; k < n; ++k)
    if (base[k] == byte) saltos_.push_back(k);
}

std::optional<size_t> SaltosDeLinea::salto_anterior(size_t posicion) const noexcept {
  const auto it = std::lower_bound(saltos_.begin(), saltos_.end(), posicion);
  if (it == saltos_.begin()) return std::nullopt;
  return *(it - 1);
}

size_t SaltosDeLinea::salto_siguiente(size_t posicion) const noexcept {
  const auto it = std::lower_bound(saltos_.begin(), saltos_.end(), posicion);
  return it == saltos_.end() ? largo_ : *it;
}

size_t SaltosDeLinea::cuantos_antes(size_t posicion) const noexcept {
  return static_cast<size_t>(std::lower_bound(saltos_.begin(), saltos_.end(), posicion) - saltos_.begin());
}

size_t SaltosDeLinea::inicio(size_t posicion) const noexcept {
  const std::optional<size_t> s = salto_anterior(posicion);
  return s ? *s + 1 : 0;
}

}  // namespace motor
