// Two layouts of stacked lines: record blocks (a stack of field labels, then the records
// one value a line in the same order) and lists of "Surname, Given names" lines.
//
// Thread rule: runs on the caller's thread; reads the profile and the run's memo.
#pragma once

#include <vector>

#include "motor/reglas/personas/maqueta.h"
#include "motor/texto/plegado.h"

namespace motor {

// Record blocks under a stack of 3 to 8 labels, the first a person label: the person value
// of each record whose e-mail address matches it goes to the assembler; the person spans
// lying exactly on the label lines are removed.
void buscar_fichas_apiladas(const LecturaDeMaqueta& m, const std::vector<TramoDePalabra>& lineas);

// Runs of two or more "Surname, Given" lines: a person span over each line, unless a word
// repeats over most of the run.
void buscar_listas_apellido_nombre(const LecturaDeMaqueta& m, const std::vector<TramoDePalabra>& lineas);

}  // namespace motor
