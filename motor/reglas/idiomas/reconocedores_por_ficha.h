// Two recognisers that the English and Spanish passes run at every token, after their own
// rules: a company name closed by a Spanish- or Portuguese-language legal-form abbreviation
// ("Construcciones Pérez, S.L.", "Textil Norte S.A. de C.V."), which an English text may
// quote as well, and a person's name written wholly in capitals ("JUAN PÉREZ GARCÍA"), as
// forms and headed letters write the name of a party.
//
// Thread rule: pure functions over constant tables; any thread may call.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/texto/plegado.h"

namespace motor {

// When token k is a legal-form abbreviation (`es_sigla_societaria`) after a plain separator
// and closes a name of one to five capitalised words (all-capital words before a form in
// capitals), appends an organisation span (237, confidence 1) from the name's first word to
// the end of the form, with its own full stop and a following " de C.V.". A span equal to
// the last one appended is not appended again.
void reconocer_empresa_por_forma_juridica(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k,
                                          std::vector<Tramo>& tramos);
// The same at a token k > 0 that the caller has found to be such an abbreviation, of 2 to 13
// bytes and opening with an ASCII letter: a walk that reads every word's facts once asks it
// of its words, and the test is not made again.
void reconocer_empresa_ante_sigla(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k,
                                  std::vector<Tramo>& tramos);

// When a run of two to four all-capital words, one space apart, starts at token k, its first
// word is a given name of the name tables and every other word a given name or a surname of
// them, no word is a common word and no legal form follows the run, appends a person span
// (236, confidence 1) over the run. A longer run of capitals (a heading) gives nothing.
void reconocer_nombres_en_mayusculas(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k,
                                     std::vector<Tramo>& tramos);
// Whether word `w` may open such a run by its bytes alone: a given name of the tables and no
// common word. A walk that reads every word's facts once asks it of its words, so that it
// calls `reconocer_nombres_en_mayusculas` only at a word that may open one.
bool abre_nombre_en_mayusculas(std::string_view w) noexcept;

}  // namespace motor
