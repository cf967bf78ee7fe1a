#include "motor/deteccion/etapas.h"

namespace motor {

// Not in place yet: the conversation keeps no listed values, so the run skips the stage
// and the cut of cuttable spans around them.
bool hay_valores_listados(const Conversacion&) { return false; }

void anadir_valores_listados(Conversacion&, std::string_view, std::vector<Tramo>&) {}

}  // namespace motor
