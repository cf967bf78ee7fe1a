// The entry points that load and clear the thread's imported lists.
#include <span>

#include "motor/comun/respuesta.h"
#include "motor/interfaz/frontera.h"
#include "motor/interfaz/listas_importadas.h"
#include "motor/interfaz/motor.h"

extern "C" {

uint8_t* motor_cargar_listas_importadas(const uint8_t* datos, uint64_t largo) {
  // A null pointer counts as no bytes, whatever the length says.
  const std::span<const uint8_t> bytes =
      datos == nullptr ? std::span<const uint8_t>() : std::span<const uint8_t>(datos, largo);
  return motor::en_la_frontera<uint8_t*>(nullptr,
                                         [&] { return motor::hacer_respuesta(motor::cargar_listas_importadas(bytes)); });
}

void motor_vaciar_listas_importadas(void) {
  motor::en_la_frontera(0, [] {
    motor::vaciar_listas_importadas();
    return 0;
  });
}

}  // extern "C"
