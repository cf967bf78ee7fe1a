#include "motor/comun/utf8.h"

#include <bit>
#include <cstdint>
#include <cstring>

namespace motor {

bool es_utf8_valido(const uint8_t* d, size_t n) noexcept {
  size_t i = 0;
  while (i < n) {
    const uint8_t b = d[i];
    if (b < 0x80) {
      // Most of a text is ASCII, whose bytes are whole characters: after one, eight bytes
      // with no high bit are passed at once, and the eight that hold one are passed up to it,
      // so no ASCII byte is read twice.
      ++i;
      constexpr uint64_t kAltos = 0x8080808080808080ULL;
      for (uint64_t w; i + 8 <= n; i += 8) {
        std::memcpy(&w, d + i, 8);
        if ((w & kAltos) == 0) continue;
        if constexpr (std::endian::native == std::endian::little)
          i += static_cast<size_t>(std::countr_zero(w & kAltos)) >> 3;
        break;
      }
      while (i < n && d[i] < 0x80) ++i;
      continue;
    }
    size_t extra;
    uint32_t minimo;
    uint32_t c;
    if (b >= 0xC2 && b <= 0xDF) {
      extra = 1, minimo = 0x80, c = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      extra = 2, minimo = 0x800, c = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      extra = 3, minimo = 0x10000, c = b & 0x07;
    } else {
      return false;  // continuation byte first, C0/C1 overlong lead, or F5..FF
    }
    if (n - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const uint8_t s = d[i + k];
      if ((s & 0xC0) != 0x80) return false;
      c = (c << 6) | (s & 0x3F);
    }
    if (c < minimo || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

bool es_utf8_valido(std::string_view t) noexcept {
  return es_utf8_valido(reinterpret_cast<const uint8_t*>(t.data()), t.size());
}

char32_t leer_caracter_no_ascii(std::string_view t, size_t pos, size_t* siguiente) noexcept {
  const auto* d = reinterpret_cast<const unsigned char*>(t.data());
  const unsigned char b = d[pos];
  // Two bytes, the accented letters of the Latin scripts and most of what is decoded here,
  // are put together without the general loop.
  if (b - 0xC0u < 0x20u && pos + 2 <= t.size()) {
    *siguiente = pos + 2;
    return (char32_t{b & 0x1Fu} << 6) | (d[pos + 1] & 0x3Fu);
  }
  // Three bytes: typographic quotes and dashes, the euro sign, most other scripts' letters.
  if (b - 0xE0u < 0x10u && pos + 3 <= t.size()) {
    *siguiente = pos + 3;
    return (char32_t{b & 0x0Fu} << 12) | (char32_t{d[pos + 1] & 0x3Fu} << 6) | (d[pos + 2] & 0x3Fu);
  }
  const size_t largo = largo_de_caracter(b);
  if (largo == 1 || pos + largo > t.size()) {
    *siguiente = largo == 1 ? pos + 1 : t.size();
    return 0xFFFD;
  }
  char32_t c = b & (largo == 2 ? 0x1F : largo == 3 ? 0x0F : 0x07);
  for (size_t k = 1; k < largo; ++k) c = (c << 6) | (d[pos + k] & 0x3F);
  *siguiente = pos + largo;
  return c;
}

char32_t leer_caracter_anterior_no_ascii(std::string_view t, size_t fin, size_t* inicio) noexcept {
  size_t i = fin - 1;
  const size_t tope = fin >= 4 ? fin - 4 : 0;
  while (i > tope && (static_cast<unsigned char>(t[i]) & 0xC0) == 0x80) --i;
  *inicio = i;
  size_t siguiente;
  return leer_caracter(t, i, &siguiente);
}

size_t escribir_utf8_no_ascii(char32_t c, char* d) noexcept {
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = 0xFFFD;
  if (c < 0x800) {
    d[0] = static_cast<char>(0xC0 | (c >> 6));
    d[1] = static_cast<char>(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    d[0] = static_cast<char>(0xE0 | (c >> 12));
    d[1] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    d[2] = static_cast<char>(0x80 | (c & 0x3F));
    return 3;
  }
  d[0] = static_cast<char>(0xF0 | (c >> 18));
  d[1] = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
  d[2] = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
  d[3] = static_cast<char>(0x80 | (c & 0x3F));
  return 4;
}

void anadir_utf8_no_ascii(std::string& s, char32_t c) {
  char b[4];
  s.append(b, escribir_utf8_no_ascii(c, b));
}

}  // namespace motor
