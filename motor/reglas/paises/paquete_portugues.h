// The Portuguese pack: the Portuguese language pass over the run's word list, then the two
// per-word name passes (A, then B) with the Portuguese phrase tables.
//
// Thread rule: no state; any thread may call.
#pragma once

namespace motor {

struct PasadaDeLasReglas;

// Appends what the Portuguese pass finds to the run's span list.
void paquete_portugues(PasadaDeLasReglas& pasada);

}  // namespace motor
