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

// The bounds of texto[inicio, fin) without the characters at its front for which
// `quitar_delante(c)` holds and those at its back for which `quitar_detras(c)` holds:
// characters are read from the front up to the first one kept, then from the back down to the
// last one kept, so a stretch of nothing but such characters ends empty at the end of the run
// cut from the front. REQUIRES: inicio <= fin <= texto.size(), both on character boundaries.
template <typename QuitarDelante, typename QuitarDetras>
BordesRecortados recortar_caracteres(std::string_view texto, size_t inicio, size_t fin, QuitarDelante&& quitar_delante,
                                     QuitarDetras&& quitar_detras) {
  while (inicio < fin) {
    size_t siguiente;
    if (!quitar_delante(leer_caracter(texto, inicio, &siguiente))) break;
    inicio = siguiente;
  }
  while (fin > inicio) {
    size_t antes;
    if (!quitar_detras(leer_caracter_anterior(texto, fin, &antes))) break;
    fin = antes;
  }
  return {inicio, fin};
}

// The same with one test for both ends.
template <typename Quitar>
BordesRecortados recortar_caracteres(std::string_view texto, size_t inicio, size_t fin, Quitar&& quitar) {
  return recortar_caracteres(texto, inicio, fin, quitar, quitar);
}

}  // namespace motor
