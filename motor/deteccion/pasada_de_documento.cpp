#include "motor/deteccion/etapas.h"

namespace motor {

// Not in place yet: the document-level pass changes nothing.
bool pasada_de_documento(std::string_view, std::vector<Tramo>&, const DecisionDeLaPolitica&, const Perfil&) {
  return false;
}

}  // namespace motor
