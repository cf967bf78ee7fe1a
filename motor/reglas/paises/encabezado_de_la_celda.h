// The header of a table cell. Identifiers often arrive as a column of a pasted table or of
// a delimited text (tab, "|", ";" or "," separated) whose meaning only its header line
// gives. When a candidate fills a whole cell, the rules ask for the header field of its
// column and accept the value when that header names the identifier.
//
// Both routines answer a slice of the text (not trimmed); callers fold it and look it up in
// a list of their own. Offsets are bytes into the text.
//
// Thread rule: pure functions; any thread may call.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace motor {

// The header field of the column of [inicio, fin) when the range fills one cell: after
// stepping over spaces on both sides, a tab, line feed, ",", ";" or "|" (or the start of the
// text) must stand before it, and a tab, line feed, carriage return, ",", ";" or "|" (or the
// end of the text) after it. A candidate sharing its cell with other words has none.
std::optional<std::string_view> encabezado_de_la_celda(std::string_view texto, size_t inicio, size_t fin);

// The field of the header line of the block that holds offset `p`, in the same column: the
// separator is the first of tab, "|", ";", "," found on p's line; the block runs up over at
// most 64 lines holding that separator (and, for ";" and ",", as many of them), passing
// over ruler lines of "-", "+", ":", "|", spaces and tabs; its top line is the header.
std::optional<std::string_view> encabezado_de_la_columna(std::string_view texto, size_t p);

}  // namespace motor
