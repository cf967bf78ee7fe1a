#include "motor/deteccion/etapas.h"
#include "motor/deteccion/terminos_importados.h"

namespace motor {

// Not in place yet: the names-and-addresses pass only searches the imported terms.
bool detectar_nombres_y_direcciones(Conversacion& conversacion, std::string_view texto, ResultadoDeLasReglas& reglas) {
  return buscar_terminos_importados(conversacion, texto, reglas.tramos);
}

}  // namespace motor
