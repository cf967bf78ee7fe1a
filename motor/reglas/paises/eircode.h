// The Irish postcode (Eircode): a routing key of three characters from the published list of
// 139 keys ("D02", "D6W", "A41"), then a unique identifier of four characters, each a digit
// or one of the fifteen capitals "ACDEFHKNPRTVWXY", written as one token ("D02X285") or two
// ("D02 X285").
//
// Thread rule: pure functions over a constant table; any thread may call.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "motor/texto/huellas.h"
#include "motor/nucleo/tramo.h"

namespace motor {

// Whether `clave` (3 bytes) is a routing key of the list and `identificador` (4 bytes) is
// made of the identifier's characters. Case counts: "d02" is no routing key.
bool eircode_valido(std::string_view clave, std::string_view identificador) noexcept;

// Pushes [inicio, fin) as a postcode: category 91 (an Eircode) when a phrase of `rotulos`
// stands before it or one of its last four non-blank characters is an ASCII letter, else 238
// (a postcode of no country told); confidence 2 with the phrase, 1 without.
void anadir_codigo_postal(std::string_view texto, size_t inicio, size_t fin, const TablaDeFrases& rotulos,
                          std::vector<Tramo>& tramos);
// The same with the phrase already looked for: `rotulado` when one of `rotulos` stands before
// `inicio`, as `frase_de_tabla_antes` finds it.
void anadir_codigo_postal(std::string_view texto, size_t inicio, size_t fin, bool rotulado, std::vector<Tramo>& tramos);

}  // namespace motor
