// The lines of a text as byte ranges, for recognisers that judge a line as a whole (a
// travel-document zone is exactly its line, whatever spaces a copy left around it).
#pragma once

#include <string_view>
#include <vector>

#include "motor/texto/plegado.h"

namespace motor {

// One range per line, split at each line feed; a carriage return before the line feed is
// part of the break. Spaces of any width (U+0020, U+00A0, U+2000-U+200A, U+202F, U+205F,
// U+3000) are trimmed at both ends, so a blank line is an empty range at its place. A text
// that ends with a line feed has no empty line after it; an empty text has no lines. (The
// language passes cut lines with `partir_en_lineas`, which also trims tabs and keeps them all.)
std::vector<TramoDePalabra> lineas_sin_espacios_en_los_bordes(std::string_view texto);

}  // namespace motor
