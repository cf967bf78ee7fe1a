// Where a word stands in its line: at the line's start (past blanks and the ">" marks of a
// quoted reply), or inside a line of running text that may wrap onto the next one. The name
// recognisers after salutations and titles ask these before they read a name, or before they
// carry a name on over a line break.
//
// Thread rule: pure functions; any thread may call.
#pragma once

#include <cstddef>
#include <string_view>

namespace motor {

// Whether only white space other than a line feed, ">" quotation marks, inverted exclamation
// marks and byte-order marks stand between the previous line feed (or the text's start) and
// `posicion`. Walks back only over those characters.
bool al_principio_de_linea(std::string_view texto, size_t posicion) noexcept;

// Whether `posicion` lies inside a line of running text: not at its line's start, no two
// consecutive spaces of any width on the line (a column layout), no dot leaders ("...." or
// "……") in the 24 bytes before it, and at least 64 characters on the line.
bool dentro_de_linea_de_texto_corrido(std::string_view texto, size_t posicion) noexcept;

}  // namespace motor
