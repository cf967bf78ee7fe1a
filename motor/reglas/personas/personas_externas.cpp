#include "motor/reglas/personas/personas_externas.h"

namespace motor {

// Not in place yet: person spans stay as they came.
void ajustar_personas_externas(std::string_view, std::vector<Tramo>&) {}

}  // namespace motor
