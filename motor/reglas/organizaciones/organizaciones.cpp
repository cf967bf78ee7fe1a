#include "motor/reglas/organizaciones/organizaciones.h"

namespace motor {

// Not in place yet: no organisation is recognised.
void detectar_organizaciones(std::string_view, uint32_t, std::vector<Tramo>&) {}

}  // namespace motor
