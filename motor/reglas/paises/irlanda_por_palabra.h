// The Irish block of the per-word loop: the PPS number with its check letter (100), Dublin
// telephone numbers (240) and bank details written as a sort code and an eight-digit account
// number (102). The telephone numbers and the bank details need a word of their own before
// them or the signs of Ireland in the text (`senales_de_irlanda`), since both shapes are
// ordinary digits in any other country's text.
//
// Thread rule: pure apart from the Ireland signal's answer kept in the run.
#pragma once

#include <cstddef>

namespace motor {

struct PasadaDeLasReglas;

// Every check of the block, in order, for word `palabra` of the run's word list.
void irlanda_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);

}  // namespace motor
