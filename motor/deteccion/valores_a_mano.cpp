#include "motor/deteccion/etapas.h"

namespace motor {

// Not in place yet: no value or column is covered by hand, so there are no hand ranges.
std::vector<RangoDeBytes> tapar_valores_y_columnas_a_mano(Conversacion&, std::string_view, std::vector<Tramo>&) {
  return {};
}

}  // namespace motor
