// The entry points that start a conversation and switch categories off.
#include <string_view>

#include "motor/comun/utf8.h"
#include "motor/interfaz/conversacion.h"
#include "motor/interfaz/frontera.h"
#include "motor/interfaz/motor.h"

extern "C" {

void motor_nueva_conversacion(uint32_t idioma) {
  // `en_la_frontera` hands back a value, so the lambda returns a 0 that is dropped.
  motor::en_la_frontera(0, [&] {
    motor::nueva_conversacion(idioma);
    return 0;
  });
}

// A null pointer with a length and text that is not UTF-8 both give 0 before the conversation is
// touched. An empty text is passed on.
uint64_t motor_apagar_categorias(const uint8_t* texto, uint64_t largo) {
  if (largo != 0 && texto == nullptr) return 0;
  const std::string_view t = largo == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(texto), largo);
  if (!motor::es_utf8_valido(t)) return 0;
  return motor::en_la_frontera(uint64_t{0}, [&] { return motor::apagar_categorias(t); });
}

}  // extern "C"
