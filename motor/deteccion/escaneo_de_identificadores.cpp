#include "motor/deteccion/escaneo_de_identificadores.h"

namespace motor {

// The recognisers are not in place yet: the scan finds nothing, so a run covers only what
// came from outside and what the conversation itself knows.
AciertosDelEscaneo escanear_identificadores(const Perfil&, std::string_view, std::span<const std::string>, uint8_t) {
  return {};
}

}  // namespace motor
