// Word and space tests that nearly every recogniser leans on: which word stands exactly one
// space before or after a position, the next cleaned word of a split at white space, and the
// folded characters of a text. `es_palabra_capitalizada` lives in predicados_de_palabras.h.
//
// All are pure: they read a UTF-8 text in place and answer a verdict, a slice of the same
// text or a new buffer; none keeps state between calls. Positions are byte offsets on
// character boundaries; a word result is a view into the caller's text, never a copy.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace motor {

// Byte width (1, 2 or 3) of the space of any width (U+0020, U+00A0, U+2000-U+200A, U+202F,
// U+205F, U+3000) that ends exactly at `posicion`; 0 when none does (also at 0).
size_t ancho_del_espacio_anterior(std::string_view texto, size_t posicion) noexcept;

// A word found beside a position: where it starts (`palabra_anterior`) or ends
// (`palabra_siguiente`), and its bytes.
struct PalabraVecina {
  size_t posicion;
  std::string_view palabra;
};

// The word that ends exactly one space before `posicion`: everything back to the previous
// white space, punctuation included ("Sr." before "Pérez"). None after two spaces in a row,
// or when white space stands right before the space.
std::optional<PalabraVecina> palabra_anterior(std::string_view texto, size_t posicion) noexcept;

// The word that begins right after the single space at `posicion`: the run of letters,
// numbers, ' - · and U+2019 there; it stops at any other punctuation. None when no space of
// any width stands at `posicion`, or a second one follows it.
std::optional<PalabraVecina> palabra_siguiente(std::string_view texto, size_t posicion) noexcept;

// The pieces of a text between white space, walked one by one.
struct IteradorDePalabras {
  std::string_view texto;
  size_t posicion = 0;
};

// The next piece that holds a letter or number, trimmed to run from its first to its last
// letter or number (inner punctuation stays); none when the text is exhausted.
std::optional<std::string_view> siguiente_palabra_limpia(IteradorDePalabras& palabras) noexcept;
// The same with '&' kept at the ends: "(Smith & Co.)" gives Smith, &, Co.
std::optional<std::string_view> siguiente_palabra_limpia_con_et(IteradorDePalabras& palabras) noexcept;

// Appends the folded form of `c` as UTF-8: nothing for a combining mark, the base letter for
// a Latin-1 accented letter, a-z for A-Z, the full lower case (its own combining marks
// dropped) from U+00C0 up, anything else as it is.
void empujar_caracter_plegado(char32_t c, std::string& destino);

// The text's characters folded one by one (spaces kept), as 32-bit characters.
std::vector<char32_t> caracteres_plegados(std::string_view texto);

// The text without the characters that are neither letters nor digits at either end.
std::string_view recortar_no_alfanumericos(std::string_view texto) noexcept;

}  // namespace motor
