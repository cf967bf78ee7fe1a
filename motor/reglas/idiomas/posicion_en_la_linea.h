// Where a position stands in its line: at the line's start (after nothing but blanks and
// quotation marks of a reply), or inside a long line of running text rather than in a
// table-like line or after the dot leaders of a contents list. The language passes ask it
// before they let a name or an address run across a line break.
//
// A line is what lies between two line feeds (a carriage return, U+0085, U+2028 and
// U+2029 end none). Thread rule: pure functions; any thread may call.
#pragma once

#include <cstddef>
#include <string_view>

namespace motor {

// Whether only white space (any Unicode White_Space), ">", "¡" and byte-order marks stand
// between the start of the position's line and the position. True at 0.
bool al_principio_de_linea(std::string_view texto, size_t posicion) noexcept;

// Whether two spaces of any width (U+0020, U+00A0, U+2000-U+200A, U+202F, U+205F, U+3000)
// stand side by side; a tab is no space here.
bool tiene_doble_espacio(std::string_view trozo) noexcept;

// Whether the position lies inside a line of running text that may wrap: not at its
// line's start, no double space in the line (a column layout), no dot leaders ("....",
// "……") in the 24 bytes before it, and a line of at least 64 characters. A line feed's
// position speaks of the line that it ends. Reads the position's line once.
bool dentro_de_linea_de_texto_corrido(std::string_view texto, size_t posicion) noexcept;

}  // namespace motor
