// Whether one word standing near a four-digit year can be a surname ("Pérez 1999") rather
// than a month, a weekday or an ordinary word written with a capital ("Mayo 1999",
// "Desde 1999").
#pragma once

#include <string_view>

namespace motor {

// A capitalised word in ordinary mixed case (McDonald, O'Brien pass; ABc, MÜLLER do not) none
// of whose hyphen-separated pieces is a month name or an excluded word, and that is no
// common word as a whole.
bool es_apellido_posible(std::string_view palabra);

}  // namespace motor
