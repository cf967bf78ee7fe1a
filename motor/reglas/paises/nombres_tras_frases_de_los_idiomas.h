// The orchestrator's person-cue stage, and its per-token name passes after the Portuguese and
// Italian groups: passes A and B over every token index with that language's phrase tables,
// each group under its bit of the profile's language groups, then the three form-of-address
// rules of Part 8.103 over every token. (The French and German packs run their own passes.)
//
// Thread rule: reads only the run's text, words and catalogue.
#pragma once

namespace motor {

struct PasadaDeLasReglas;

void nombres_tras_frases_portuguesas(PasadaDeLasReglas& pasada);
void nombres_tras_frases_italianas(PasadaDeLasReglas& pasada);

// The person-cue stage over the run's words, with the profile's language groups.
void pistas_de_persona_por_idioma(PasadaDeLasReglas& pasada);

}  // namespace motor
