// The search for the terms of the user's imported client lists and vocabulary in a text:
// every occurrence, in any case, accents, spacing or connector between words, merged into
// the span list of the names-and-addresses pass.
#pragma once

#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"

namespace motor {

struct Conversacion;

// Answers whether some hit of a category that is not switched off was found (whether or
// not the merge changed the list). Nothing to do, and false, without a loaded term index.
bool buscar_terminos_importados(Conversacion& conversacion, std::string_view texto, std::vector<Tramo>& tramos);

}  // namespace motor
