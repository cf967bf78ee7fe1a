#include "motor/deteccion/etapas.h"

namespace motor {

// Not in place yet: with no names-and-addresses pass there are no new persons to learn.
void aprender_personas_nuevas(Conversacion&, std::string_view, std::span<const Tramo>, std::span<const RangoDeBytes>,
                              std::span<const RangoDeBytes>) {}

}  // namespace motor
