// The organisation recogniser the closing stage of the rules runs once per text, after
// every identifier, company and language pass.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"

namespace motor {

// Appends the organisation spans (categoria::kOrganizacion) it recognises to `tramos`; `idiomas` is the run's
// rule-pack mask, which says whose legal forms and head words count.
void detectar_organizaciones(std::string_view texto, uint32_t idiomas, std::vector<Tramo>& tramos);

}  // namespace motor
