// The proper-noun post-pass: once the rule passes have filled a run's span list, the people
// they found are covered at their other places in the same text: the same name again, its
// words alone, shortened, in capitals, or written surname, comma, given name. It only
// appends spans; the priority rules settle the overlaps it makes later.
// Thread rule: runs on the run's thread; keeps nothing between calls.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/listas_de_nombres.h"
#include "motor/nucleo/tramo.h"
#include "motor/reglas/transversales/nombres/etapas_del_repaso.h"

namespace motor {

struct PasadaDeLasReglas;

// The six stages in their fixed order over `tramos`: the seeds (the texts of the person and
// code-234 spans), their recurrences, the learned name words, their short forms, the names
// in capitals and the comma-ordered names. `reconocidos` are the ranges the name recogniser
// proposed on its own (a name only it found is not spread); `terminos` are further names the
// caller knows.
void repasar_nombres_propios(std::string_view texto, std::vector<Tramo>& tramos, const ConjuntoDeRangos& reconocidos,
                             std::span<const std::string> terminos, const ContextoDelRepaso& contexto);
// The same with a reading of the text the caller shares with other stages; its coverage mask
// must be of `tramos` alone, if made at all.
void repasar_nombres_propios(std::string_view texto, std::vector<Tramo>& tramos, const ConjuntoDeRangos& reconocidos,
                             std::span<const std::string> terminos, const ContextoDelRepaso& contexto,
                             LecturaDelTexto& lectura);

// The post-pass over a rule run: its text, its span list, the name recogniser's ranges and
// the conversation's remembered names.
void repasar_nombres_propios_de_la_pasada(PasadaDeLasReglas& pasada);

}  // namespace motor
