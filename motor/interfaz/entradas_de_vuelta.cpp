// The return entry points: which markers a selection holds, and an assistant's answer with
// the conversation's values put back. Both empty the per-call memos, check the text as
// UTF-8 and then only read the thread's conversation; neither starts one.
#include <optional>
#include <string>
#include <string_view>

#include "motor/comun/respuesta.h"
#include "motor/comun/utf8.h"
#include "motor/interfaz/conversacion.h"
#include "motor/interfaz/estado_de_la_conversacion.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/interfaz/frontera.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/vuelta.h"

namespace motor {
namespace {

constexpr std::string_view kErrorUtf8 = R"({"error":"utf8"})";

// Runs `escribir` on the text and the thread's marker store (none without a conversation),
// holding the conversation for reading. A null pointer with a length is a broken call.
template <typename Escritura>
uint8_t* leyendo_la_conversacion(const uint8_t* datos, uint64_t largo, Escritura&& escribir) {
  if (largo != 0 && datos == nullptr) return nullptr;
  const std::string_view texto =
      largo == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(datos), largo);
  if (!es_utf8_valido(texto)) return hacer_respuesta(kErrorUtf8);
  const auto del_hilo = ParteDelHilo<ConversacionDelHilo>::leer();
  const AlmacenDeMarcadores* almacen = del_hilo->conversacion ? &del_hilo->conversacion->almacen : nullptr;
  return hacer_respuesta(escribir(texto, almacen));
}

}  // namespace
}  // namespace motor

extern "C" {

uint8_t* motor_clasificar_marcadores(const uint8_t* texto, uint64_t largo) {
  return motor::en_la_frontera(static_cast<uint8_t*>(nullptr), [&] {
    return motor::leyendo_la_conversacion(texto, largo, motor::json_de_la_clasificacion);
  });
}

uint8_t* motor_devolver_respuesta(const uint8_t* texto, uint64_t largo) {
  return motor::en_la_frontera(static_cast<uint8_t*>(nullptr), [&] {
    return motor::leyendo_la_conversacion(texto, largo, [](std::string_view t, const motor::AlmacenDeMarcadores* a) {
      return motor::json_de_la_vuelta(motor::devolver_respuesta(t, a));
    });
  });
}

}  // extern "C"
