#include "motor/deteccion/etapas.h"

namespace motor {

// Not in place yet: the conversation learns no name from a text.
void aprender_nombres_del_texto(Conversacion&, std::string_view, std::span<const Tramo>, std::span<const RangoDeBytes>,
                                std::span<const Tramo>) {}

}  // namespace motor
