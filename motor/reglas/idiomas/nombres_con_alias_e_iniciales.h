// Two person-name shapes of contracts and formal letters: a full name followed by the short
// name it goes by, in quotation marks inside a parenthesis (John Michael Smith (hereinafter
// "Smith")), and a name written as dotted initials and a surname (J.R. Tolkien). The
// English and Spanish passes call both at each token.
//
// Thread rule: pure functions over constant lists; any thread may call.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/texto/plegado.h"

namespace motor {

// Three or four capitalised words that start at token i, then "(", an alias-introducing word,
// an opening quotation mark, one of the words and its closing mark: a person span over the
// words.
void nombre_con_alias_entre_parentesis(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                       std::vector<Tramo>& tramos);

// Two or three dotted capitals at token i and a capitalised surname (and a second one): a
// person span from the first initial to the surname.
void nombre_con_iniciales(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                          std::vector<Tramo>& tramos);

// Whether some word, in full lower case, equals `texto`.
bool alguna_palabra_en_minusculas_igual(std::span<const std::string_view> palabras, std::string_view texto);

// Whether, at one of the first `n` spaces (U+0020) of the text, an excluded word, a legal form
// or a company word follows (`sigue_palabra_excluida`).
bool hay_palabra_excluida_tras_espacios(std::string_view texto, size_t n);

}  // namespace motor
