// UTF-8 validation and walking. Every text that crosses the boundary is checked with
// `es_utf8_valido` first; everything below the boundary then walks texts that are known
// to be valid, so the walkers trust their input and only guard against running off the end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace motor {

// Strict UTF-8 (RFC 3629): no overlong forms, no surrogates, nothing above U+10FFFF.
bool es_utf8_valido(std::string_view texto) noexcept;
bool es_utf8_valido(const uint8_t* datos, size_t largo) noexcept;

// True when `pos` is the start of a character or the end of the text.
inline bool es_frontera_de_caracter(std::string_view texto, size_t pos) noexcept {
  if (pos == texto.size()) return true;
  if (pos > texto.size()) return false;
  return (static_cast<unsigned char>(texto[pos]) & 0xC0) != 0x80;
}

// Byte length of the character whose first byte is `b` (1 for a stray continuation byte).
inline size_t largo_de_caracter(unsigned char b) noexcept {
  if (b < 0x80) return 1;
  if (b >= 0xF0) return 4;
  if (b >= 0xE0) return 3;
  if (b >= 0xC0) return 2;
  return 1;
}

// Decodes the character at `pos` of a valid UTF-8 text and stores the offset just after it
// in `*siguiente`. REQUIRES: pos < texto.size() and pos on a character boundary.
// A sequence cut short by the end of the text yields U+FFFD and ends at the text's end.
char32_t leer_caracter_no_ascii(std::string_view texto, size_t pos, size_t* siguiente) noexcept;
inline char32_t leer_caracter(std::string_view texto, size_t pos, size_t* siguiente) noexcept {
  const auto b = static_cast<unsigned char>(texto[pos]);
  if (b < 0x80) {  // most text is ASCII: no call for it
    *siguiente = pos + 1;
    return b;
  }
  return leer_caracter_no_ascii(texto, pos, siguiente);
}

// Decodes the character that ends at `fin` (exclusive) and stores its start in `*inicio`.
// REQUIRES: 0 < fin <= texto.size() and fin on a character boundary.
// An ASCII character before `fin`, the common case, is read inline.
char32_t leer_caracter_anterior_no_ascii(std::string_view texto, size_t fin, size_t* inicio) noexcept;
inline char32_t leer_caracter_anterior(std::string_view texto, size_t fin, size_t* inicio) noexcept {
  const auto b = static_cast<unsigned char>(texto[fin - 1]);
  if (b < 0x80) {
    *inicio = fin - 1;
    return b;
  }
  return leer_caracter_anterior_no_ascii(texto, fin, inicio);
}

// Appends the UTF-8 form of `c` (U+FFFD for a value that is no scalar value). Most
// characters that folds append are ASCII: those cost no call.
void anadir_utf8_no_ascii(std::string& destino, char32_t c);
inline void anadir_utf8(std::string& destino, char32_t c) {
  if (c < 0x80)
    destino.push_back(static_cast<char>(c));
  else
    anadir_utf8_no_ascii(destino, c);
}

// Writes the UTF-8 form of `c` at `destino`, which has room for four bytes (U+FFFD for a
// value that is no scalar value), and gives how many bytes it took.
size_t escribir_utf8_no_ascii(char32_t c, char* destino) noexcept;
inline size_t escribir_utf8(char32_t c, char* destino) noexcept {
  if (c < 0x80) {
    destino[0] = static_cast<char>(c);
    return 1;
  }
  return escribir_utf8_no_ascii(c, destino);
}

// Number of bytes the UTF-8 form of `c` takes.
inline size_t largo_utf8(char32_t c) noexcept {
  return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

}  // namespace motor
