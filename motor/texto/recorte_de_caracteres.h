// Cutting characters of one kind off both ends of a stretch of text, by whole characters:
// the passes that clean a piece or a cell before they read it (opening quotes, separators,
// white space) all walk its ends this way, with a test of their own.
#pragma once

#include <cstddef>
#include <string_view>

#include "motor/comun/utf8.h"

namespace motor {

struct BordesRecortados {
  size_t inicio;
  size_t fin;
};

// The bounds of texto[inicio, fin) without the characters at either end for which
// `quitar(c)` holds: characters are read from the front up to the first one kept, then from
// the back down to the last one kept, so a stretch of nothing but such characters ends empty
// at the end of the run cut from the front. REQUIRES: inicio <= fin <= texto.size(), both on
// character boundaries.
template <typename Quitar>
BordesRecortados recortar_caracteres(std::string_view texto, size_t inicio, size_t fin, Quitar&& quitar) {
  while (inicio < fin) {
    size_t siguiente;
    if (!quitar(leer_caracter(texto, inicio, &siguiente))) break;
    inicio = siguiente;
  }
  while (fin > inicio) {
    size_t antes;
    if (!quitar(leer_caracter_anterior(texto, fin, &antes))) break;
    fin = antes;
  }
  return {inicio, fin};
}

}  // namespace motor
