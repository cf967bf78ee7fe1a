/*
 * Looks a word up by its fingerprint, computed from the table's own `inicio`, with a binary search
 * that needs the table in ascending order.
 */
#include "motor/texto/palabras_comunes.h"

#include <algorithm>

#include "motor/datos/tablas_de_huellas.h"
#include "motor/texto/huellas.h"

namespace motor {

std::optional<uint32_t> es_palabra_comun_indexada(std::string_view palabra) noexcept {
  const TablaDeHuellas& tabla = datos::huellas_de_palabras_comunes_indexadas;
  const std::span<const uint64_t> huellas = tabla.vista();
  const uint64_t h = huella_de_palabra_desde(tabla.inicio, palabra);
  const auto it = std::lower_bound(huellas.begin(), huellas.end(), h);
  // On a miss, lower_bound stops at the end or at a larger fingerprint, so both are ruled out.
  if (it == huellas.end() || *it != h) return std::nullopt;
  return static_cast<uint32_t>(it - huellas.begin());
}

}  // namespace motor
