#include "motor/deteccion/etapas.h"

namespace motor {

// Not in place yet: the names-and-addresses pass changes nothing.
bool detectar_nombres_y_direcciones(Conversacion&, std::string_view, ResultadoDeLasReglas&) { return false; }

}  // namespace motor
