// The address steps of the orchestrator's closing stage: the town line under a labelled
// address, a state or region and a four-digit postcode written after an address, two
// address pieces apart by a comma, and the Australian town of an address marked again
// wherever else it stands alone.
#pragma once

#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"

namespace motor {

// "Domicilio: Calle Mayor 5\nSpringfield 2000": a line of one to three capitalised town
// words and four digits under an address that a label ending in ':' opens, and that ends
// its line, becomes an address span of the address's confidence. Appended unsorted.
void linea_de_pueblo_tras_direccion(std::string_view texto, std::vector<Tramo>& tramos);

// An address runs on over ", NSW 2000" (a comma, one or two words of capitals, four digits
// that end the line); two addresses apart by one comma become one; and the town before an
// Australian state and postcode is marked wherever else the text writes it alone. The list
// comes back sorted by start, then end.
void completar_direcciones(std::string_view texto, std::vector<Tramo>& tramos);

}  // namespace motor
