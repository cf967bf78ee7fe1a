// The cleaned words of a span, as `siguiente_palabra_limpia` cuts them, read with the ASCII
// bytes told by one table lookup each: the document pass and the organisation rules cut the
// words of every organisation span, most of them ASCII, and decode only the bytes past it.
//
// REQUIRES: texts are valid UTF-8.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "motor/comun/utf8.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/pruebas_de_palabras.h"

namespace motor {

namespace palabras_limpias {

// What a byte is to a cleaned word: white space, a letter or digit (kept at the ends), another
// ASCII byte (inside a piece, trimmed at its ends), or the first byte of a character past ASCII.
enum Clase : uint8_t { kOtra, kBlanco, kAlfanumerica, kNoAscii };

inline constexpr std::array<uint8_t, 256> kClases = [] {
  std::array<uint8_t, 256> t{};
  for (unsigned b = 0; b < 256; ++b) {
    if (b >= 0x80) t[b] = kNoAscii;
    else if (b == ' ' || (b >= 0x09 && b <= 0x0D)) t[b] = kBlanco;
    else if (es_alfanumerico_ascii(b)) t[b] = kAlfanumerica;
  }
  return t;
}();

// The class of the character at `p`, past ASCII decoded; `*s` is where the next one starts.
inline Clase clase_en(std::string_view t, size_t p, size_t* s) noexcept {
  const auto c = static_cast<Clase>(kClases[static_cast<unsigned char>(t[p])]);
  if (c != kNoAscii) {
    *s = p + 1;
    return c;
  }
  const char32_t ch = leer_caracter(t, p, s);
  if (es_espacio(ch)) return kBlanco;
  return es_letra_o_cifra(ch) ? kAlfanumerica : kOtra;
}

}  // namespace palabras_limpias

// `siguiente_palabra_limpia`, answered alike: the next piece between white space that holds a
// letter or digit, trimmed to run from its first to its last one.
inline std::optional<std::string_view> siguiente_limpia(IteradorDePalabras& palabras) noexcept {
  using namespace palabras_limpias;
  const std::string_view t = palabras.texto;
  const size_t n = t.size();
  size_t p = palabras.posicion;
  while (p < n) {
    size_t s;
    if (clase_en(t, p, &s) == kBlanco) {
      p = s;
      continue;
    }
    size_t primera = std::string_view::npos, tras_la_ultima = 0;
    while (p < n) {
      const Clase c = clase_en(t, p, &s);
      if (c == kBlanco) break;
      if (c == kAlfanumerica) {
        if (primera == std::string_view::npos) primera = p;
        tras_la_ultima = s;
      }
      p = s;
    }
    if (primera != std::string_view::npos) {
      palabras.posicion = p;
      return t.substr(primera, tras_la_ultima - primera);
    }
  }
  palabras.posicion = p;
  return std::nullopt;
}

}  // namespace motor
