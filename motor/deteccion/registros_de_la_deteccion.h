// Per-thread records that carry what one stage of a detection call knows to a later stage
// that has no parameter for it. Each is a part of the thread's engine state (estado_del_motor.h),
// held for a change only for the moment it is written.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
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

// The texts of the entity model's marks of the current call, sorted, each once; empty for a
// call without them.
struct NombresDelModelo {
  std::vector<std::string> textos;

  void fijar(std::vector<std::string> nuevos) {
    std::sort(nuevos.begin(), nuevos.end());
    nuevos.erase(std::unique(nuevos.begin(), nuevos.end()), nuevos.end());
    textos = std::move(nuevos);
  }
  bool contiene(std::string_view texto) const {
    return std::binary_search(textos.begin(), textos.end(), texto, std::less<>());
  }
};

}  // namespace motor
