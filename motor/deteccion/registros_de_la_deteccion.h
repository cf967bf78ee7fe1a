// Per-thread records that carry what one stage of a detection call knows to a later stage
// that has no parameter for it. Each is a part of the thread's engine state (estado_del_motor.h),
// held for a change only for the moment it is written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "motor/deteccion/deteccion.h"

namespace motor {

// The text of the thread's last identifier scan and the ranges of the outside spans
// accepted for it (after their marker cut, switched-off ones included), in their order.
// The names-and-addresses pass reads it to know which person spans came from outside.
struct TramosExternosDelTexto {
  uint64_t largo = 0;
  std::vector<RangoDeBytes> rangos;
};

// The lower-cased forgotten values, filled only while the names-and-addresses pass runs,
// so that it never proposes a name the user told the engine to forget.
struct ListaActual {
  std::vector<std::string> cadenas;
  bool en_uso = false;  // filled again while in use, the engine was re-entered: it stops
};

}  // namespace motor
