// The session memory entry points: the thread's conversation written out as an OSM1 file
// behind a status byte, and such a file read back into a freshly started conversation.
#include <string>
#include <string_view>
#include <variant>

#include "motor/comun/respuesta.h"
#include "motor/interfaz/conversacion.h"
#include "motor/interfaz/estado_de_la_conversacion.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/interfaz/frontera.h"
#include "motor/interfaz/memoria_de_sesion.h"
#include "motor/interfaz/motor.h"

namespace motor {
namespace {

// A failure is byte 1 followed by the error name, so without a conversation the answer is the 16
// bytes of "\x01SinConversacion".
uint8_t* fallo_de_la_exportacion(std::string_view nombre) { return hacer_respuesta(std::string(1, '\x01').append(nombre)); }

constexpr std::string_view kSinConversacion = "SinConversacion";

uint8_t* exportar(uint32_t fecha) {
  const auto del_hilo = ParteDelHilo<ConversacionDelHilo>::leer();
  if (!del_hilo->conversacion) return fallo_de_la_exportacion(kSinConversacion);
  auto escrito = escribir_memoria_de_sesion(del_hilo->conversacion->almacen, fecha);
  if (auto* f = std::get_if<FalloDeMemoria>(&escrito)) return fallo_de_la_exportacion(nombre_del_error(f->error));
  std::string& archivo = std::get<std::string>(escrito);
  // Byte 0 in front marks success. `importar` does not skip it, so the caller must pass the file
  // from its second byte on.
  archivo.insert(archivo.begin(), '\0');
  return hacer_respuesta(archivo);
}

// Null with a length is a broken call and gets null; empty input goes on to the reader, which
// decides. Other failures come back as JSON with "ok" false.
uint8_t* importar(const uint8_t* datos, uint64_t largo, uint32_t hoy) {
  if (datos == nullptr && largo != 0) return nullptr;
  const std::string_view bytes = largo == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(datos), largo);
  auto del_hilo = ParteDelHilo<ConversacionDelHilo>::cambiar();
  // Importing does not start a conversation: the caller must have started one on this same thread.
  if (!del_hilo->conversacion) return hacer_respuesta(R"({"ok":false,"error":"SinConversacion"})");
  const auto leido = leer_memoria_de_sesion(*del_hilo->conversacion, bytes, hoy);
  // The reader gives either a failure or a summary, and the variant is checked before `std::get`
  // so that the latter cannot throw.
  if (const auto* f = std::get_if<FalloDeMemoria>(&leido))
    return hacer_respuesta(R"({"ok":false,"error":")" + std::string(nombre_del_error(f->error)) + "\"}");
  return hacer_respuesta(json_del_resumen(std::get<ResumenDeLaMemoria>(leido)));
}

}  // namespace
}  // namespace motor

extern "C" {

uint8_t* motor_exportar_conversacion(uint32_t fecha) {
  return motor::en_la_frontera(static_cast<uint8_t*>(nullptr), [&] { return motor::exportar(fecha); });
}

uint8_t* motor_importar_conversacion(const uint8_t* datos, uint64_t largo, uint32_t fecha) {
  return motor::en_la_frontera(static_cast<uint8_t*>(nullptr), [&] { return motor::importar(datos, largo, fecha); });
}

}  // extern "C"
