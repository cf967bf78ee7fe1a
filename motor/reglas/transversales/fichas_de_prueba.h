// The record of labelled values the re-detection tests hand in, made from a text of lines.
// Only tests include this header.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "motor/nucleo/listas_de_nombres.h"

namespace motor::prueba {

// The first line as the label, every later line as one fragment.
inline FichaDeNombre ficha_por_lineas(std::string_view texto) {
  FichaDeNombre f;
  const size_t primera = texto.find('\n');
  f.etiqueta = {0, primera};
  for (size_t i = primera + 1; i < texto.size();) {
    const size_t fin = std::min(texto.find('\n', i), texto.size());
    f.fragmentos.push_back({i, fin});
    i = fin + 1;
  }
  return f;
}

}  // namespace motor::prueba
