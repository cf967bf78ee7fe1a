// The scan for identifiers written with separators of their own (codes with a prefix,
// rows of references in a table) that the cross-category passes run over a whole text.
// The rule orchestrator calls it once per text, between the number walks and the
// organisation identifiers; it only appends spans of its own.
//
// Thread rule: no state; any thread may call.
#pragma once

#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"

namespace motor {

// Appends the identifiers found in `texto` to `tramos`. Until the cross-category passes
// bring their scan, it finds nothing: callers already call it in its place.
void detectar_identificadores_con_separadores(std::string_view texto, std::vector<Tramo>& tramos);

}  // namespace motor
