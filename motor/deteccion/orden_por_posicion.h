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

// A list of this many runs in order by position at most is merged two runs by two, which moves
// each span once per halving of their number: fewer passes than the sort by digits and the
// walk by end take. A list whose passes each appended one stretch of a long text is such.
inline constexpr size_t kRachasQueSeFunden = 8;

// The ends of the runs in order by position of [d, d + n), the first of them ending at
// `primera`, written to `fines`: how many there are, or 0 once there are more than
// kRachasQueSeFunden, told as soon as one more starts.
inline size_t fines_de_pocas_rachas(const Tramo* d, size_t n, size_t primera,
                                    std::array<size_t, kRachasQueSeFunden>& fines) noexcept {
  size_t cuantas = 0;
  for (size_t fin = primera;; fin = static_cast<size_t>(fin_del_orden(d + fin, d + n) - d)) {
    if (cuantas == kRachasQueSeFunden) return 0;
    fines[cuantas++] = fin;
    if (fin == n) return cuantas;
  }
}

// Merges the runs of `tramos` that end at the first `cuantas` of `fines` two by two, the
// earlier run's spans first among equal ones, as the stable sort keeps them, until one run is
// left.
inline void fundir_rachas(std::vector<Tramo>& tramos, std::array<size_t, kRachasQueSeFunden>& fines, size_t cuantas) {
  std::vector<Tramo> otro(tramos.size());
  while (cuantas > 1) {
    size_t desde = 0, quedan = 0;
    for (size_t k = 0; k < cuantas; k += 2) {
      const size_t medio = fines[k], hasta = k + 1 < cuantas ? fines[k + 1] : medio;
      std::merge(tramos.begin() + static_cast<std::ptrdiff_t>(desde), tramos.begin() + static_cast<std::ptrdiff_t>(medio),
                 tramos.begin() + static_cast<std::ptrdiff_t>(medio), tramos.begin() + static_cast<std::ptrdiff_t>(hasta),
                 otro.begin() + static_cast<std::ptrdiff_t>(desde), antes_por_posicion);
      fines[quedan++] = hasta;
      desde = hasta;
    }
    cuantas = quedan;
    tramos.swap(otro);
  }
}

}  // namespace orden_por_posicion

// Leaves `tramos` as std::stable_sort with `antes_por_posicion` would: stable by start, then
// by end among the spans of one start. A stage that appends its spans to a list in order
// leaves a head already sorted by position: when it is most of the list, only the spans
// appended are sorted, whatever runs they come in, and merged in from the back at once, with
// no pass by start and then by end, nor merging of runs, over the whole list.
inline void ordenar_por_posicion_estable(std::vector<Tramo>& tramos) {
  const size_t n = tramos.size();
  if (n < 2) return;
  Tramo* const d = tramos.data();
  const size_t en_orden = static_cast<size_t>(orden_por_posicion::fin_del_orden(d, d + n) - d);
  if (en_orden >= n) return;
  if (en_orden >= n / 2) {
    std::vector<Tramo> cola(tramos.begin() + static_cast<std::ptrdiff_t>(en_orden), tramos.end());
    ordenar_por_posicion_estable(cola);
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
  std::array<size_t, orden_por_posicion::kRachasQueSeFunden> fines;
  if (const size_t rachas = orden_por_posicion::fines_de_pocas_rachas(d, n, en_orden, fines); rachas != 0)
    return orden_por_posicion::fundir_rachas(tramos, fines, rachas);
  // The head in order by position is in order by start too.
  ordenar_por_inicio_estable(tramos, en_orden);
  orden_por_posicion::por_fin_en_cada_inicio(tramos);
}

}  // namespace motor
