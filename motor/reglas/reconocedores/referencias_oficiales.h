// Official references that look like identifiers but name no one: the references of the
// Spanish official gazettes (BOE-A-2023-12345) and the file numbers of the Spanish
// parliament (184/000123). The closing stage of the rules drops spans over them.
#pragma once

#include <cstdint>
#include <string_view>

#include "motor/nucleo/tramo.h"

namespace motor {

// False when texto[inicio, fin), trimmed of white space and of trailing ';', ',' and '.',
// reads as a gazette reference: 4 or 5 pieces joined by '-', the first "BOE" or "BORME",
// the second one capital A-Z, the third four ASCII digits, the others ASCII digits. True
// otherwise, also for bounds that cannot be read (past the text, inside a character).
bool no_es_referencia_de_boletin(std::string_view texto, uint64_t inicio, uint64_t fin) noexcept;

// False only for a span of categoria::kIdentificador whose text, trimmed of white space and of
// trailing ',', '.', ')' and ';', is three ASCII digits, '/', six ASCII digits.
bool no_es_expediente_parlamentario(std::string_view texto, const Tramo& tramo) noexcept;

}  // namespace motor
