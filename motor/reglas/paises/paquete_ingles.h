// The English pack stage of the orchestrator: the English language pass over the run's words.
//
// Thread rule: reads only the run's text and words and constant built-in tables.
#pragma once

namespace motor {

struct PasadaDeLasReglas;

void paquete_ingles(PasadaDeLasReglas& pasada);

}  // namespace motor
