// The walk over one word whose parts are joined by single join characters (d'Ávila,
// Jean-Luc, S.A.): the word tables of the organisation recognisers read their words
// with it, each with its own word characters and joins.
//
// Thread rule: pure function; any thread may call.
#pragma once

#include <cstddef>
#include <string_view>

#include "motor/comun/utf8.h"

namespace motor {

// The end of the word that runs on from `pos` (the end of its first character): over the
// characters `de_palabra` accepts, and over one character `es_union` accepts when a word
// character follows it. A join at the end of the text, or before anything else, ends the word.
template <typename DePalabra, typename EsUnion>
size_t fin_de_palabra_con_uniones(std::string_view texto, size_t pos, DePalabra de_palabra, EsUnion es_union) noexcept {
  while (pos < texto.size()) {
    size_t sig;
    const char32_t d = leer_caracter(texto, pos, &sig);
    if (de_palabra(d)) {
      pos = sig;
      continue;
    }
    if (!es_union(d) || sig >= texto.size()) break;
    size_t tras;
    if (!de_palabra(leer_caracter(texto, sig, &tras))) break;
    pos = tras;
  }
  return pos;
}

}  // namespace motor
