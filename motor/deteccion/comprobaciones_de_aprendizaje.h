// The checks around name learning: which person spans the conversation may take over as
// names (a name the entity model gave must clearly read as a person's full name), and
// whether a text holds a value the user told the engine to forget.
//
// The checks read the records of the current call (the entity model's names and the list
// of forgotten values) they are handed.
#pragma once

#include <string>
#include <string_view>

#include "motor/comun/hash.h"
#include "motor/nucleo/llamada.h"
#include "motor/nucleo/tramo.h"

namespace motor {

// Whether the word's fingerprint is in the generic-word table (roles, departments,
// document words, greetings, weekdays, months): a capitalised word that is no part of a name.
bool es_palabra_generica(std::string_view palabra);

// Whether a name reads as an institution's (its first words head public bodies), or, with
// no separating dash or punctuation and no small first letter, opens or closes with a
// phrase of the public-body table.
bool nombre_en_tablas_fijas(std::string_view nombre);

// True: the span must not teach the conversation a name. Only spans whose text is among
// the entity model's names of this call are ever excluded: one that is not a person span,
// and a person span that does not read as a full name, holds a company or generic word,
// names an institution, or has fewer than two capitalised words of two characters or more.
// A span that does not lie on character boundaries inside the text is excluded too.
bool excluido_del_aprendizaje(const NombresDelModelo& modelo, std::string_view texto, const Tramo& tramo);

// Whether the text is a forgotten value or one of the entity model's names of this call.
bool olvidado_o_del_modelo(const ConjuntoConClave<std::string>& olvidados, const NombresDelModelo& modelo,
                           std::string_view texto);

}  // namespace motor
