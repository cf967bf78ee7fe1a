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
  // Per-thread state by design: each calling thread keeps one hasher seed of its own, drawn
  // once; a per-call record would not do, since tables made in one call (the conversation's
  // store) live on into later calls of the same thread.
  thread_local ClavesDeHash semilla = semilla_al_azar();
  const ClavesDeHash primera = semilla;
  semilla.k0 += cuantas;
  return primera;
}

}  // namespace motor
