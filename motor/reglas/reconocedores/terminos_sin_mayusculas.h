// The further occurrences of the addresses and identifiers the rules found once in the same
// text, looked for without regard to capitals, with Latin-1 accents folded, with other
// separators between their tokens and with short abbreviations of their words allowed
// ("Departamento Comercial 45" also covers "Dpto. Comercial 45"; "AB-123456" also covers
// "ab 123456").
#pragma once

#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"

namespace motor {

// Seeds are the spans of code 233 (with a digit) and 238 (of two tokens or more) holding six
// letters and digits or more; each place found elsewhere becomes a span of the seed's
// category and confidence, and replaces the lower-ranked spans of other kinds inside it. The
// list is left sorted by start, then end, when anything was added. The search cuts the text
// into its own runs of letters and digits and of ASCII digits.
void buscar_terminos_sin_mayusculas(std::string_view texto, std::vector<Tramo>& tramos);

}  // namespace motor
