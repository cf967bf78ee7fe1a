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

// The first span of [desde, hasta) that comes before the span ahead of it, or `hasta`; the
// range holds one span at least. The span ahead is kept in registers: most spans start past
// it, which one comparison tells.
inline const Tramo* fin_del_orden(const Tramo* desde, const Tramo* hasta) noexcept {
  uint64_t inicio = desde->inicio, fin = desde->fin;
  for (const Tramo* t = desde + 1; t < hasta; ++t) {
    if (t->inicio <= inicio && (t->inicio < inicio || t->fin < fin)) return t;
    inicio = t->inicio;
    fin = t->fin;
  }
  return hasta;
}

}  // namespace orden_por_posicion

// Leaves `tramos` as std::stable_sort with `antes_por_posicion` would: stable by start, then
// by end among the spans of one start. A stage that appends its spans in order to a list in
// order leaves two runs already sorted by position: they are merged from the back at once,
// with no pass by start and then by end over the whole list.
inline void ordenar_por_posicion_estable(std::vector<Tramo>& tramos) {
  const size_t n = tramos.size();
  if (n < 2) return;
  Tramo* const d = tramos.data();
  const size_t en_orden = static_cast<size_t>(orden_por_posicion::fin_del_orden(d, d + n) - d);
  if (en_orden >= n) return;
  // A list of many short runs, most lists, is not read twice for a second run it mostly lacks.
  size_t resto = en_orden + 1;
  if (en_orden >= n / 2) resto = static_cast<size_t>(orden_por_posicion::fin_del_orden(d + en_orden, d + n) - d);
  if (resto == n) {
    const std::vector<Tramo> cola(tramos.begin() + static_cast<std::ptrdiff_t>(en_orden), tramos.end());
    // An equal span of the tail came after those of the head, and stays after them. Once the
    // head is spent the rest of the tail goes in as it is.
    Tramo* cabeza = d + en_orden;
    Tramo* destino = d + n;
    const Tramo* const primera = cola.data();
    const Tramo* c = primera + cola.size();
    while (cabeza != d) {
      if (antes_por_posicion(c[-1], cabeza[-1])) {
        *--destino = *--cabeza;
      } else {
        *--destino = *--c;
        if (c == primera) return;
      }
    }
    std::copy(primera, c, d);
    return;
  }
  // The head in order by position is in order by start too.
  ordenar_por_inicio_estable(tramos, en_orden);
  orden_por_posicion::por_fin_en_cada_inicio(tramos);
}

}  // namespace motor
