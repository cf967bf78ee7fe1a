// The double-surname join. Catalan full names join the two surnames with "i" (Joan Puig i
// Ferrer), so a known name found in a text may go on over " i " and a second surname that
// the term search alone cannot see. The join takes that second surname into the span and
// makes it a person, unless what follows shows the "i" is a plain "and": a list of names,
// an address, a company, a place or a common word.
//
// REQUIRES: texts are valid UTF-8; spans lie inside the text on character boundaries.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"

namespace motor {

// Extends tramos[indice] in place over " i " (" I " after a name in capitals) and a
// second surname, making it a person span (categoria::kPersona), or leaves it as it is. Answers the index
// of a person span that lay exactly on that second surname, for the caller to remove once
// every span was handled.
std::optional<size_t> unir_segundo_apellido(std::string_view texto, std::vector<Tramo>& tramos, size_t indice);

// Bytes of the first token of `texto`: up to white space or one of ! " ) , . : ; ? ] » ” …
size_t largo_de_la_palabra_siguiente(std::string_view texto) noexcept;

// Whether the text after a second surname shows that the name goes on, or that the "i"
// joined something other than two surnames: a further capitalised word or a number, a
// particle before a capitalised word, a number after a short word or a comma, or a dot
// inside a token.
bool hay_continuacion_tras_el_apellido(std::string_view resto) noexcept;

// Whether `apellido` can be a second surname: a word of letters whose hyphen parts are
// each capitalised, written in capitals exactly when the first name is, and none of them a
// place, a given name, a company or common word, a title, a legal form or a known word.
// `siguiente` is the word after it (empty when none).
bool segundo_apellido_admisible(std::string_view apellido, bool primera_en_mayusculas, std::string_view siguiente);

// Whether every character is a letter, a digit, white space or a combining mark.
bool solo_letras_cifras_y_espacios(std::string_view texto) noexcept;

}  // namespace motor
