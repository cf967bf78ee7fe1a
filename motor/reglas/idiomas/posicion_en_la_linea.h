// Where a word stands in its line: at the line's start (past blanks and the ">" marks of a
// quoted reply), on a line laid out with double spaces (a table or a form), or inside a line
// of running text that may wrap onto the next one. The name recognisers after salutations
// and titles ask these before they read a name, or before they carry a name on over a line
// break; the address tail asks whether a line feed is only such a wrap; the United States
// city lines whether a line is laid out as a table.
//
// A line is what lies between two line feeds (U+000A) or a line feed and the text's start
// or end; carriage returns, U+0085, U+2028 and U+2029 end no line here.
//
// Thread rule: pure functions; any thread may call.
#pragma once

#include <cstddef>
#include <string_view>

#include "motor/texto/saltos_de_linea.h"

namespace motor {

// Whether only white space other than a line feed, ">" quotation marks, inverted exclamation
// marks and byte-order marks stand between the previous line feed (or the text's start) and
// `posicion`. Walks back only over those characters.
bool al_principio_de_linea(std::string_view texto, size_t posicion) noexcept;

// Whether the piece holds two spaces of any width in a row (a tab or a line break is none).
bool tiene_doble_espacio(std::string_view pieza) noexcept;

// Whether a table-of-contents leader ("...." or two U+2026) stands in the up to 24 bytes
// before the position.
bool puntos_guia_antes(std::string_view texto, size_t posicion) noexcept;

// Whether `posicion` lies inside a line of running text: not at its line's start, no two
// consecutive spaces of any width on the line (a column layout), no dot leaders in the 24
// bytes before it, and at least 64 characters on the line. A line feed's own position
// speaks of the line it ends. The line's bounds come from the text's line index, so a rule
// that asks at many positions never walks back to a line's start.
bool dentro_de_linea_corrida(std::string_view texto, const SaltosDeLinea& saltos, size_t posicion) noexcept;

// The same answer for a rule that asks once or twice about a text it holds no index of:
// the line's bounds are searched for from the position.
bool dentro_de_linea_de_texto_corrido(std::string_view texto, size_t posicion) noexcept;

}  // namespace motor
