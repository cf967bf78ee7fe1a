// Two closing steps of the orchestrator that read values already found: the person's name
// that the text writes out and an e-mail address of the same text spells ("Ana Gil" beside
// ana.gil@…), and the further occurrences of long identifiers and organisation names.
#pragma once

#include <string_view>
#include <vector>

#include "motor/nucleo/resultado_de_las_reglas.h"
#include "motor/nucleo/tramo.h"

namespace motor {

// For every e-mail span whose user part is two or more pieces apart by '.', '-' or '_':
// the words of the text that spell those pieces in order, each capitalised, one space
// apart, pushed as a person of confidence 1 unless a word is a common word, the name holds
// an excluded word, its last word is a legal form, or it overlaps a span. The spans are
// appended unsorted.
void nombres_escritos_en_correos(std::string_view texto, std::vector<Tramo>& tramos);

// Every further whole-word occurrence of the text of an identifier of 9 characters or more
// or of an organisation, marked with the category and confidence of its first span, where
// only spans of the same kind or of lower priority (or an open span of exactly its
// bounds) lie inside it and nothing else overlaps it; those inner spans give way. The list
// comes back sorted by start, then end, when anything changed. With `buscados`, the values
// looked for and their occurrences are left there.
void otras_apariciones_de_valores(std::string_view texto, std::vector<Tramo>& tramos,
                                  ValoresBuscadosEnElTexto* buscados = nullptr);

}  // namespace motor
