// The revision of person spans (categoria::kPersona) once they have joined a span list: the entity model
// and the looser recognisers often stop one word short of a whole name.
#pragma once

#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"

namespace motor {

// Widens, joins and adds person spans of `tramos` in place from their neighbouring words.
// A list without a person span is left untouched.
void ajustar_personas_externas(std::string_view texto, std::vector<Tramo>& tramos);

}  // namespace motor
