// The stable sort of span lists that are mostly made of runs already in order: each pass
// appends what it found in text order, so a list gathered from many passes is a few dozen
// sorted runs one after the other, and merging them costs far fewer comparisons than
// sorting the list from scratch.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace motor {

// Leaves `v` exactly as std::stable_sort(v.begin(), v.end(), menor) would: the maximal runs
// in order are merged two by two, neighbours only, the left one's equal elements first, which
// keeps every equal pair in input order. A list of too many runs is handed to the ordinary
// sort, which is then as quick.
template <typename T, typename Menor>
void ordenar_estable_por_rachas(std::vector<T>& v, Menor menor) {
  const size_t n = v.size();
  if (n < 2) return;
  const size_t tope = 8 + n / 16;
  std::vector<size_t> cortes{0};
  for (size_t i = 1; i < n; ++i) {
    if (!menor(v[i], v[i - 1])) continue;
    if (cortes.size() == tope) {
      std::stable_sort(v.begin(), v.end(), menor);
      return;
    }
    cortes.push_back(i);
  }
  if (cortes.size() == 1) return;
  cortes.push_back(n);
  std::vector<T> otro(n);
  std::vector<T>* de = &v;
  std::vector<T>* a = &otro;
  std::vector<size_t> nuevos;
  while (cortes.size() > 2) {
    nuevos.assign(1, 0);
    size_t r = 0;
    for (; r + 2 < cortes.size(); r += 2) {
      const auto base = de->begin();
      std::merge(base + static_cast<std::ptrdiff_t>(cortes[r]), base + static_cast<std::ptrdiff_t>(cortes[r + 1]),
                 base + static_cast<std::ptrdiff_t>(cortes[r + 1]), base + static_cast<std::ptrdiff_t>(cortes[r + 2]),
                 a->begin() + static_cast<std::ptrdiff_t>(cortes[r]), menor);
      nuevos.push_back(cortes[r + 2]);
    }
    if (r + 1 < cortes.size()) {
      std::copy(de->begin() + static_cast<std::ptrdiff_t>(cortes[r]), de->begin() + static_cast<std::ptrdiff_t>(cortes[r + 1]),
                a->begin() + static_cast<std::ptrdiff_t>(cortes[r]));
      nuevos.push_back(cortes[r + 1]);
    }
    cortes.swap(nuevos);
    std::swap(de, a);
  }
  if (de != &v) v.swap(otro);
}

}  // namespace motor
