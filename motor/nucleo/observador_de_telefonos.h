// Who watches one run's hand-overs to the telephone recogniser. A test that checks what the
// callers hand over (which candidates, in which mode, with which flags) sets one for the run
// it watches; any other run has none. The watcher sees a hand-over only while that call
// lasts, so whatever it keeps of the text is the watcher's own and never the engine's.
#pragma once

#include <cstdint>
#include <functional>

#include "motor/nucleo/candidato_numerico.h"

namespace motor {

struct EntregaAlReconocedorDeTelefonos {
  const CandidatoNumerico& candidato;
  uint32_t mascara_de_paquetes = 0;
  bool texto_portugues = false;
  bool modo_ocr = false;
};

using ObservadorDeTelefonos = std::function<void(const EntregaAlReconocedorDeTelefonos&)>;

}  // namespace motor
