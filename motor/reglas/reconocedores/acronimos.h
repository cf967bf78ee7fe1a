// Two tests that say what a capitalised token is not. `es_sigla` tells an acronym written in
// capitals from a common word, a title or a word that introduces a name written in capitals;
// `primera_palabra_en_tabla` tells whether a text opens with a leading word or a short form
// (Calle, Hospital, Lunes, C/, Nº) or with a number and a capitalised word, so that it is
// no name. None allocates: the folded lookups fold into a stack buffer.
//
// Thread rule: the tables are constant; the leading-word filter is made once per process.
#pragma once

#include <string_view>

namespace motor {

// A word of two or more letters, all capitals (with ' - ’ · allowed), that is no listed
// non-acronym, common word, title, name introducer or leading word.
bool es_sigla(std::string_view palabra) noexcept;

// Whether the text's first white-space word is a leading word or short form, or a number
// followed by a capitalised word.
bool primera_palabra_en_tabla(std::string_view texto) noexcept;

// Whether the leading-word list holds some word of this word's folded first letter (a-z)
// and length in characters (1-15, combining marks not counted).
bool filtro_de_inicial_y_largo(std::string_view palabra) noexcept;

// Whether the word's raw bytes are a title of the short table written with ordinal or
// superscript letters (Dª, Sr.ª).
bool en_tabla_breve_de_tratamientos(std::string_view palabra) noexcept;

// Whether the word announces a person's name after it (Dear, Hola, Estimado).
bool anuncia_un_nombre(std::string_view palabra) noexcept;

}  // namespace motor
