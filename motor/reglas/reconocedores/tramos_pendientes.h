// The kind of the spans that the rules leave open (code 234): the names under a party
// label, the companies met while assembling names, the IBAN-shaped strings whose check
// fails. The closing stage settles what the name passes and the layout say; what nothing
// settles is given its kind here at the end of the detection run, so that no marker of
// an answer carries the placeholder label.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"

namespace motor {

// The kind an open span takes from its own text: an identifier when it holds an ASCII
// digit (an IBAN whose check fails is no IBAN, yet still a number to cover), an
// organisation when its last word is a legal form, a person when it reads as a person's
// full name, else an organisation (a named party that is no person's name). Each of these
// kinds is covered at the confidences the open kind is.
uint8_t categoria_de_lo_no_asentado(std::string_view valor);

// Gives every span of code 234 of `tramos` the kind above; answers whether one changed.
// A span whose bounds cannot be read in the text is left as it is.
bool asentar_lo_pendiente(std::string_view texto, std::vector<Tramo>& tramos);

}  // namespace motor
