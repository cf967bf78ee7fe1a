// Where a position stands in the layout of its line: at the line's start (only filler
// before it), on a line laid out with double spaces (a table or a form), or inside a long
// line of running prose, where a line feed may be no more than a wrap. Rules that let a
// value run on over a line break, or that want a salutation or a town at a line start, ask
// these so that they agree on what a line and its start are.
//
// A line is what lies between two line feeds (U+000A) or a line feed and the text's start
// or end; carriage returns, U+0085, U+2028 and U+2029 end no line here. Positions are byte
// offsets on character boundaries, at most the text's length.
#pragma once

#include <cstddef>
#include <string_view>

#include "motor/texto/saltos_de_linea.h"

namespace motor {

// Whether only line-start filler stands between the start of the position's line and the
// position: spaces, ">" quotation marks, "¡", byte-order marks and any other white space
// but the line feed. The inverted question mark is no filler. True at 0.
bool al_principio_de_linea(std::string_view texto, size_t posicion) noexcept;

// Whether the piece holds two spaces of any width in a row (a tab or a line break is none).
bool tiene_doble_espacio(std::string_view pieza) noexcept;

// Whether a table-of-contents leader ("...." or two U+2026) stands in the up to 24 bytes
// before the position.
bool puntos_guia_antes(std::string_view texto, size_t posicion) noexcept;

// Whether the position lies inside a long line of running text: not at its line's start,
// on a line without double spaces, after no dot leaders, on a line of at least 64
// characters. A line feed's position speaks of the line it ends. The line's bounds come
// from the text's line index, found once per text, so asking at many positions never
// walks back to a line's start.
bool dentro_de_linea_corrida(std::string_view texto, const SaltosDeLinea& saltos, size_t posicion) noexcept;

}  // namespace motor
