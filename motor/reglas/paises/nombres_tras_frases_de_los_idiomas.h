// The orchestrator's person-cue stage. (The Portuguese, French, Italian and German packs run
// the per-token name passes A and B on their own tables themselves.)
//
// Thread rule: reads only the run's text, words and catalogue.
#pragma once

namespace motor {

struct PasadaDeLasReglas;

// The person-cue stage over the run's words, with the profile's language groups.
void pistas_de_persona_por_idioma(PasadaDeLasReglas& pasada);

}  // namespace motor
