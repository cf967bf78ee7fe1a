// The words before a candidate as the country rules ask them: up to n words back on its line,
// nearest first, each folded to its letters and digits (as `palabras_previas` gives them), but
// one at a time, so a walk that finds its word early folds nothing further and no list of
// words is made for a candidate.
#pragma once

#include <cstddef>
#include <cstring>
#include <string>

#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

// Whether `prueba` holds for one of the up to n words before word i, stopping at the first
// gap that holds a line feed.
template <typename Prueba>
bool alguna_previa_plegada(const PasadaDeLasReglas& p, size_t i, size_t n, Prueba&& prueba) {
  for (size_t k = 1; k <= n && k <= i; ++k) {
    const size_t desde = p.palabras[i - k].fin, hasta = p.palabras[i - k + 1].inicio;
    if (hasta > desde && std::memchr(p.texto.data() + desde, '\n', hasta - desde) != nullptr) return false;
    if (prueba(plegar_a_letras_y_cifras_ascii(texto_de_la_palabra(p.texto, p.palabras[i - k])))) return true;
  }
  return false;
}

}  // namespace motor
