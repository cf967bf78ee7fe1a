#include "motor/nucleo/orden_de_tramos.h"

#include <algorithm>

namespace motor {

void ordenar_tramos(std::span<Tramo> tramos) {
  std::stable_sort(tramos.begin(), tramos.end(),
                   [](const Tramo& a, const Tramo& b) { return orden_de_tramos(a, b) < 0; });
}

}  // namespace motor

namespace motor {

void ordenar_por_posicion(std::vector<Tramo>& tramos) {
  const auto antes = [](const Tramo& a, const Tramo& b) {
    return a.inicio != b.inicio ? a.inicio < b.inicio : a.fin < b.fin;
  };
  // Most lists come in order already; checking costs one pass and no buffer.
  if (!std::is_sorted(tramos.begin(), tramos.end(), antes)) std::stable_sort(tramos.begin(), tramos.end(), antes);
}

}  // namespace motor
