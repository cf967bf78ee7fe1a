#include "motor/comun/memoria_del_proceso.h"

#include <malloc.h>

#include <cstdlib>
#include <cstring>

namespace motor {

namespace {

constexpr int kMapeadoAparteDesde = 32 << 20;
constexpr int kLibreQueSeConserva = 64 << 20;

bool el_anfitrion_ajusta_la_memoria() noexcept {
  const char* ajustes = std::getenv("GLIBC_TUNABLES");
  return ajustes != nullptr && std::strstr(ajustes, "glibc.malloc.") != nullptr;
}

}  // namespace

void conservar_la_memoria_entre_llamadas() noexcept {
  [[maybe_unused]] static const bool ajustada = [] {
    if (el_anfitrion_ajusta_la_memoria()) return false;
    // Either setting alone ends the allocator's moving thresholds, so both are set.
    mallopt(M_MMAP_THRESHOLD, kMapeadoAparteDesde);
    mallopt(M_TRIM_THRESHOLD, kLibreQueSeConserva);
    return true;
  }();
}

}  // namespace motor
