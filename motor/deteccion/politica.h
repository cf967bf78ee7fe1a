// The policy decision: what the profile's actions make of a span list. The run consults
// it to choose which spans feed the conversation's memory, and the result assembly turns
// it into the answer's action, suggestions and warnings.
#pragma once

#include <span>

#include "motor/deteccion/deteccion.h"

namespace motor {

struct Perfil;

// Each span takes the action of its category at its confidence (`accion_de_categoria`);
// the codes to clean, suggest and block are listed once each in order of first appearance,
// the spans to warn about are copied in list order, and the highest action met is kept.
// An action byte above block notes nothing but still counts towards the highest action.
DecisionDeLaPolitica decidir_la_politica(const Perfil& perfil, std::span<const Tramo> tramos);

}  // namespace motor
