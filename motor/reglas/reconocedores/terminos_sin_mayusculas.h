// The conversation's remembered names searched again in any case, so a name the user
// once gave is found also where the text writes it in small letters.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"

namespace motor {

// Appends a span for every whole-word occurrence of a remembered name, case ignored.
void buscar_terminos_sin_mayusculas(std::string_view texto, std::span<const std::string> recordados,
                                    std::vector<Tramo>& tramos);

}  // namespace motor
