// The built-in stage tables of the rule orchestrator: every recogniser of the engine in
// its fixed place (the run record and the walk: motor/nucleo/pasada_de_las_reglas.h).
#pragma once

#include <span>

#include "motor/nucleo/pasada_de_las_reglas.h"

namespace motor {

// The built-in tables, in their fixed order.
std::span<const EtapaDeLasReglas> etapas_de_las_reglas() noexcept;
std::span<const EtapaPorPalabra> etapas_por_palabra() noexcept;

}  // namespace motor
