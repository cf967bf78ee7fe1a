/*
 * Prints the reason and flushes it before abort, which runs no destructors.
 */
#include "motor/comun/parada.h"

#include <cstdio>
#include <cstdlib>

namespace motor {

void parar_el_motor(const char* motivo) noexcept {
  std::fprintf(stderr, "motor: %s\n", motivo);
  std::fflush(stderr);
  std::abort();
}

}  // namespace motor
