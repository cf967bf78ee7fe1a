#include "motor/deteccion/etapas.h"

namespace motor {

// Not in place yet: the conversation remembers no value for later texts.
void recordar_valores_del_texto(Conversacion&, std::string_view, std::span<const Tramo>, std::span<const RangoDeBytes>,
                                std::span<const RangoDeBytes>, const DecisionDeLaPolitica&) {}

}  // namespace motor
