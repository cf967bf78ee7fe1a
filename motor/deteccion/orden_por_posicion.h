// The stable sort of a span list by start and end. The lists the detection gathers are many
// short runs in order, one per pass, and merging hundreds of runs two by two moves every span
// once per level: a sort by the digits of the start moves each span once per digit (two for
// a text of up to four million bytes), and spans with the same start, few, are then put in
// order of end among themselves. A list in order with fewer spans appended has only those
// sorted, and merged in.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "motor/nucleo/orden_por_inicio.h"
#include "motor/nucleo/tramo.h"

namespace motor {

inline bool antes_por_posicion(const Tramo& a, const Tramo& b) noexcept {
  return a.inicio != b.inicio ? a.inicio < b.inicio : a.fin < b.fin;
}

namespace orden_por_posicion {

// Spans of one start, few, put in order of end among themselves: an insertion, stable, for
// the usual few, and the ordinary stable sort for a long run of them.
inline void por_fin_en_cada_inicio(std::vector<Tramo>& tramos) {
  constexpr size_t kMismoInicioCorto = 16;
  const size_t n = tramos.size();
  for (size_t i = 0; i < n;) {
    // Most starts hold one span: the walk passes them by one comparison each.
    while (i + 1 < n && tramos[i + 1].inicio != tramos[i].inicio) ++i;
    size_t j = i + 1;
    while (j < n && tramos[j].inicio == tramos[i].inicio) ++j;
    if (j - i == 2) {
      // Two spans of one start, the most common run: one comparison settles them.
      if (tramos[i + 1].fin < tramos[i].fin) std::swap(tramos[i], tramos[i + 1]);
    } else if (j - i > kMismoInicioCorto) {
      std::stable_sort(tramos.begin() + static_cast<std::ptrdiff_t>(i), tramos.begin() + static_cast<std::ptrdiff_t>(j),
                       [](const Tramo& x, const Tramo& y) { return x.fin < y.fin; });
    } else {
      for (size_t k = i + 1; k < j; ++k) {
        const Tramo t = tramos[k];
        size_t m = k;
        for (; m > i && t.fin < tramos[m - 1].fin; --m) tramos[m] = tramos[m - 1];
        tramos[m] = t;
      }
    }
    i = j;
  }
}

}  // namespace orden_por_posicion

// Leaves `tramos` as std::stable_sort with `antes_por_posicion` would: stable by start, then
// by end among the spans of one start. A stage that appends its spans in order to a list in
// order leaves two runs already sorted by position: they are merged from the back at once,
// with no pass by start and then by end over the whole list.
inline void ordenar_por_posicion_estable(std::vector<Tramo>& tramos) {
  const size_t n = tramos.size();
  size_t en_orden = 1;
  while (en_orden < n && !antes_por_posicion(tramos[en_orden], tramos[en_orden - 1])) ++en_orden;
  if (en_orden >= n) return;
  // A list of many short runs, most lists, is not read twice for a second run it mostly lacks.
  size_t resto = en_orden + 1;
  if (en_orden >= n / 2)
    while (resto < n && !antes_por_posicion(tramos[resto], tramos[resto - 1])) ++resto;
  if (resto == n) {
    const std::vector<Tramo> cola(tramos.begin() + static_cast<std::ptrdiff_t>(en_orden), tramos.end());
    // An equal span of the tail came after those of the head, and stays after them.
    size_t i = en_orden, j = cola.size(), k = n;
    while (j > 0) {
      if (i > 0 && antes_por_posicion(cola[j - 1], tramos[i - 1])) tramos[--k] = tramos[--i];
      else tramos[--k] = cola[--j];
    }
    return;
  }
  // The head in order by position is in order by start too.
  ordenar_por_inicio_estable(tramos, en_orden);
  orden_por_posicion::por_fin_en_cada_inicio(tramos);
}

}  // namespace motor
