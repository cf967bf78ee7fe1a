#include "motor/deteccion/terminos_importados.h"

namespace motor {

// Not in place yet: imported lists are kept but not searched.
bool buscar_terminos_importados(Conversacion&, std::string_view, std::vector<Tramo>&) { return false; }

}  // namespace motor
