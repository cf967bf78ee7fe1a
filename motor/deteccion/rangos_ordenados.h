// Byte ranges asked many times whether they hold one exact range: sorted once by start
// then end, each question is a bisection.
#pragma once

#include <algorithm>
#include <cstdint>
#include <span>
#include <vector>

#include "motor/deteccion/deteccion.h"

namespace motor {

inline bool rango_antes_que(const RangoDeBytes& a, const RangoDeBytes& b) noexcept {
  return a.inicio != b.inicio ? a.inicio < b.inicio : a.fin < b.fin;
}

// A sorted copy of `rangos`, for `esta_el_rango`.
inline std::vector<RangoDeBytes> rangos_ordenados(std::span<const RangoDeBytes> rangos) {
  std::vector<RangoDeBytes> r(rangos.begin(), rangos.end());
  std::sort(r.begin(), r.end(), rango_antes_que);
  return r;
}

// Whether [inicio, fin) is one of `ordenados` (sorted by start then end).
inline bool esta_el_rango(std::span<const RangoDeBytes> ordenados, uint64_t inicio, uint64_t fin) noexcept {
  return std::binary_search(ordenados.begin(), ordenados.end(), RangoDeBytes{inicio, fin}, rango_antes_que);
}

}  // namespace motor
