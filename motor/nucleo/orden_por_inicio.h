// Sorting a text's spans, or anything that has their `inicio`, by start in a few linear
// passes: a text of a few hundred kilobytes holds tens of thousands of spans, which a sort by
// comparisons would order in a pass per halving.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace motor {

// The items by `inicio`, items of one start in the order they came (what std::stable_sort
// gives): a counting pass per digit of up to eleven bits of the largest start, the bits shared
// out evenly among as few digits as hold them, each pass keeping the order of the one before;
// a pass whose digit is the same for all items is skipped. A short list is sorted by
// comparisons. A list in order with fewer items appended, as a stage leaves it, has only those
// sorted and merged in from the back, where the items before them that none passes stay put;
// an item appended goes after the list's equal ones, as it came after them. A caller that has
// already found the first `en_orden_sabido` items in order gives it, and they are not read again.
template <typename T>
void ordenar_por_inicio_estable(std::vector<T>& v, size_t en_orden_sabido = 1) {
  const size_t n = v.size();
  if (n < 2) return;
  size_t en_orden = std::max<size_t>(1, en_orden_sabido);
  while (en_orden < n && !(v[en_orden].inicio < v[en_orden - 1].inicio)) ++en_orden;
  if (en_orden == n) return;
  if (en_orden >= n / 2) {
    std::vector<T> cola(v.begin() + static_cast<std::ptrdiff_t>(en_orden), v.end());
    ordenar_por_inicio_estable(cola);
    size_t i = en_orden, j = cola.size(), k = n;
    while (j > 0) {
      if (i > 0 && cola[j - 1].inicio < v[i - 1].inicio) v[--k] = v[--i];
      else v[--k] = cola[--j];
    }
    return;
  }
  if (n < 256) {
    std::stable_sort(v.begin(), v.end(), [](const T& a, const T& b) { return a.inicio < b.inicio; });
    return;
  }
  constexpr unsigned kBitsPorPasada = 11;
  uint64_t mayor = 0;
  for (const T& x : v) mayor = std::max<uint64_t>(mayor, x.inicio);
  const auto bits = static_cast<unsigned>(std::bit_width(mayor));
  const unsigned pasadas = (bits + kBitsPorPasada - 1) / kBitsPorPasada;
  if (pasadas == 0) return;
  const unsigned ancho = (bits + pasadas - 1) / pasadas;
  const uint64_t mascara = (uint64_t{1} << ancho) - 1;
  std::vector<T> otro(v.size());
  std::vector<size_t> cuenta((size_t{1} << ancho) + 1);
  for (unsigned desplazamiento = 0; desplazamiento < bits; desplazamiento += ancho) {
    std::fill(cuenta.begin(), cuenta.end(), 0);
    for (const T& x : v) ++cuenta[((x.inicio >> desplazamiento) & mascara) + 1];
    if (std::find(cuenta.begin() + 1, cuenta.end(), v.size()) != cuenta.end()) continue;
    for (size_t d = 1; d < cuenta.size(); ++d) cuenta[d] += cuenta[d - 1];
    for (const T& x : v) otro[cuenta[(x.inicio >> desplazamiento) & mascara]++] = x;
    v.swap(otro);
  }
}

}  // namespace motor
