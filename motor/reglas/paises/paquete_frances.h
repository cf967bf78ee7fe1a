// The stages of the French group of the orchestrator: the French language pass first, and,
// after the French register numbers, the two per-token name passes with the French phrase
// tables, each over every token index.
//
// Thread rule: reads only the run's text and words and constant built-in tables.
#pragma once

namespace motor {

struct PasadaDeLasReglas;

void paquete_frances(PasadaDeLasReglas& pasada);
void pasadas_por_palabra_francesas(PasadaDeLasReglas& pasada);

}  // namespace motor
