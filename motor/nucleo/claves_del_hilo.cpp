#include "motor/nucleo/claves_del_hilo.h"

#include "motor/comun/azar.h"

namespace motor {
namespace {

ClavesDeHash semilla_al_azar() {
  ClavesDeHash k;
  bytes_al_azar(&k.k0, sizeof k.k0);
  bytes_al_azar(&k.k1, sizeof k.k1);
  return k;
}

}  // namespace

ClavesDeHash claves_frescas(uint64_t cuantas) {
  // Per-thread state: the thread's hasher seed (see the header's thread rule).
  thread_local ClavesDeHash semilla = semilla_al_azar();
  const ClavesDeHash primera = semilla;
  semilla.k0 += cuantas;
  return primera;
}

}  // namespace motor
