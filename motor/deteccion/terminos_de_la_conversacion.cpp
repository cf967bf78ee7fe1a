#include "motor/deteccion/etapas.h"

namespace motor {

// Not in place yet: the conversation's terms add no span.
void anadir_terminos_de_la_conversacion(Conversacion&, std::string_view, std::vector<Tramo>&) {}

}  // namespace motor
