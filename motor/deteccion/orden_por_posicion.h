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
#include <vector>

#include "motor/nucleo/tramo.h"

namespace motor {

inline bool antes_por_posicion(const Tramo& a, const Tramo& b) noexcept {
  return a.inicio != b.inicio ? a.inicio < b.inicio : a.fin < b.fin;
}

namespace orden_por_posicion {

// By start, and by end among spans of one start when `kTambienPorFin`.
template <bool kTambienPorFin>
bool antes(const Tramo& a, const Tramo& b) noexcept {
  if constexpr (kTambienPorFin) return antes_por_posicion(a, b);
  return a.inicio < b.inicio;
}

template <bool kTambienPorFin>
void ordenar(std::vector<Tramo>& tramos) {
  const size_t n = tramos.size();
  if (n < 2) return;
  size_t en_orden = 1;
  while (en_orden < n && !antes<kTambienPorFin>(tramos[en_orden], tramos[en_orden - 1])) ++en_orden;
  if (en_orden == n) return;
  // A stage mostly appends a few spans to a list in order: they are sorted alone and merged
  // in from the back, where the spans of the list before them that none passes stay put. A
  // span appended goes after the list's equal ones, as it came after them.
  if (en_orden >= n / 2) {
    std::vector<Tramo> cola(tramos.begin() + static_cast<std::ptrdiff_t>(en_orden), tramos.end());
    ordenar<kTambienPorFin>(cola);
    size_t i = en_orden, j = cola.size(), k = n;
    while (j > 0) {
      if (i > 0 && antes<kTambienPorFin>(cola[j - 1], tramos[i - 1])) tramos[--k] = tramos[--i];
      else tramos[--k] = cola[--j];
    }
    return;
  }
  // A short list costs less to merge than to count.
  constexpr size_t kPocos = 256;
  if (n < kPocos || n > UINT32_MAX) {
    std::stable_sort(tramos.begin(), tramos.end(), antes<kTambienPorFin>);
    return;
  }
  uint64_t mayor = 0;
  for (const Tramo& t : tramos) mayor = std::max(mayor, t.inicio);
  constexpr unsigned kBits = 11;
  constexpr size_t kCubos = size_t{1} << kBits;
  std::vector<Tramo> otro(n);
  std::vector<Tramo>* de = &tramos;
  std::vector<Tramo>* a = &otro;
  std::array<uint32_t, kCubos> desde;
  // Each pass is stable, the lower digits first: spans end up by start, those with the same
  // start in list order.
  for (unsigned corrimiento = 0; corrimiento < 64 && (corrimiento == 0 || (mayor >> corrimiento) != 0);
       corrimiento += kBits) {
    desde.fill(0);
    for (const Tramo& t : *de) ++desde[(t.inicio >> corrimiento) & (kCubos - 1)];
    uint32_t suma = 0;
    for (uint32_t& d : desde) {
      const uint32_t c = d;
      d = suma;
      suma += c;
    }
    Tramo* const destino = a->data();
    for (const Tramo& t : *de) destino[desde[(t.inicio >> corrimiento) & (kCubos - 1)]++] = t;
    std::swap(de, a);
  }
  if (de != &tramos) tramos.swap(otro);
  if constexpr (!kTambienPorFin) return;
  // Among spans of one start, by end: an insertion, stable, for the usual few, and the
  // ordinary stable sort for a long run of them.
  constexpr size_t kMismoInicioCorto = 16;
  for (size_t i = 0; i < n;) {
    size_t j = i + 1;
    while (j < n && tramos[j].inicio == tramos[i].inicio) ++j;
    if (j - i > kMismoInicioCorto) {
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

// Leaves `tramos` as std::stable_sort with `antes_por_posicion` would.
inline void ordenar_por_posicion_estable(std::vector<Tramo>& tramos) { orden_por_posicion::ordenar<true>(tramos); }

// Leaves `tramos` as std::stable_sort by start alone would.
inline void ordenar_por_inicio_estable(std::vector<Tramo>& tramos) { orden_por_posicion::ordenar<false>(tramos); }

}  // namespace motor
