// The four vocabulary entry points: load or clear the office or the general vocabulary of
// the calling thread. Each only unwraps its arguments and hands over to the loader.
#include <string>
#include <string_view>

#include "motor/comun/respuesta.h"
#include "motor/interfaz/frontera.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/vocabulario.h"

namespace {

// A null pointer with a length is a broken call, not a text: it gets the null answer and
// changes nothing, as the calls that only check their arguments do.
uint8_t* cargar(motor::CualVocabulario cual, const uint8_t* texto, uint64_t largo) {
  if (largo != 0 && texto == nullptr) return nullptr;
  const std::string_view t =
      largo == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(texto), largo);
  return motor::en_la_frontera(static_cast<uint8_t*>(nullptr),
                               [&] { return motor::hacer_respuesta(motor::cargar_lista_de_terminos(cual, t)); });
}

void vaciar(motor::CualVocabulario cual) {
  motor::en_la_frontera(0, [&] {
    motor::vaciar_vocabulario(cual);
    return 0;
  });
}

}  // namespace

extern "C" {

uint8_t* motor_cargar_vocabulario_del_despacho(const uint8_t* texto, uint64_t largo) {
  return cargar(motor::CualVocabulario::DelDespacho, texto, largo);
}

uint8_t* motor_cargar_vocabulario(const uint8_t* texto, uint64_t largo) {
  return cargar(motor::CualVocabulario::General, texto, largo);
}

void motor_vaciar_vocabulario_del_despacho(void) { vaciar(motor::CualVocabulario::DelDespacho); }

void motor_vaciar_vocabulario(void) { vaciar(motor::CualVocabulario::General); }

}  // extern "C"
