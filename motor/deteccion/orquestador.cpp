#include "motor/deteccion/orquestador.h"

namespace motor {

EstadoDeLasReglas& estado_de_las_reglas() noexcept {
  static thread_local EstadoDeLasReglas estado;
  return estado;
}

// Not in place yet: no recogniser runs, so the rules find nothing.
ResultadoDeLasReglas reconocer_identificadores_de_paises(std::string_view, uint32_t, const Perfil&, uint8_t,
                                                         std::span<const std::string>, uint8_t ocr) {
  estado_de_las_reglas().ocr = ocr;
  return {};
}

}  // namespace motor
