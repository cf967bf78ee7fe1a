// Where a name begins, walking back from the word that closes it (a legal form, a title, a
// role word): over capitalised words for a name of several words, over words written wholly
// in capitals for an acronym or an all-capitals company name. Both walks read the token list
// of the language passes and look only at the tokens they join and the gaps between them.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "motor/texto/plegado.h"

namespace motor {

// At least two characters, every one an upper-case letter: A-Z, or from U+00C0 to U+1F3FF a
// letter with the Uppercase property. Digits, marks, apostrophes, hyphens and "&" refuse.
bool es_palabra_en_mayusculas(std::string_view texto) noexcept;

// Whether the start token qualified, and the first token of the run.
struct InicioDeRacha {
  bool calificada;
  size_t primera;
};

// The start of the run of capitalised words that ends at token i, at most `limite` tokens
// long: tokens join across a simple gap (one space of any width, ', ’ or ·), and a lone
// capital joins only across an apostrophe or a middle dot (D’Angelo).
InicioDeRacha inicio_de_nombre_capitalizado(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                            size_t limite) noexcept;

// The start of the run of at most three all-capitals words, joined by simple gaps, that ends
// at token i.
InicioDeRacha inicio_de_siglas_en_mayusculas(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                             size_t i) noexcept;

}  // namespace motor
