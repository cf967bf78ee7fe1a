/*
 * Fills buffers through a process-wide atomic function pointer, initially the getrandom loop; each
 * request loads it once, so a swap reaches only later requests.
 */
#include "motor/comun/azar.h"

#include <sys/random.h>

#include <atomic>
#include <cerrno>
#include <cstdint>

#include "motor/comun/parada.h"

namespace motor {
namespace {

void azar_del_sistema(void* destino, size_t largo) {
  auto* p = static_cast<uint8_t*>(destino);
  while (largo > 0) {
    const ssize_t n = getrandom(p, largo, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      parar_el_motor("el sistema no da bytes al azar");
    }
    // A call may give fewer bytes than asked: 256 out of 300 leaves 44 for the next turn.
    p += n;
    largo -= static_cast<size_t>(n);
  }
}

std::atomic<FuenteDeAzar> fuente_actual{&azar_del_sistema};

}  // namespace

void bytes_al_azar(void* destino, size_t largo) { fuente_actual.load(std::memory_order_acquire)(destino, largo); }

void poner_fuente_de_azar(FuenteDeAzar fuente) noexcept {
  // Null is never stored, so bytes_al_azar calls the pointer without a check.
  fuente_actual.store(fuente != nullptr ? fuente : &azar_del_sistema, std::memory_order_release);
}

}  // namespace motor
