// The call record the detection tests hand to the run: one per thread, so a test can read
// back what a call left in it (the outside spans recorded, the forgotten-values list).
#pragma once

#include "motor/nucleo/llamada.h"

namespace motor::prueba {

inline LlamadaDelMotor& llamada() {
  thread_local LlamadaDelMotor l;
  return l;
}

}  // namespace motor::prueba
