// The French pack stage of the orchestrator: the French language pass over the run's text
// and words, first of the French group.
//
// Thread rule: reads only the run's text and words and constant built-in tables.
#pragma once

namespace motor {

struct PasadaDeLasReglas;

void paquete_frances(PasadaDeLasReglas& pasada);

}  // namespace motor
