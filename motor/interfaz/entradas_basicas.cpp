// The entry points that only allocate, release or report a constant.
#include <cstdlib>

#include "motor/comun/respuesta.h"
#include "motor/interfaz/motor.h"

namespace {

// What motor_reservar(0) hands out: never read or written, never released (motor_liberar
// with size 0 does nothing), so one static byte serves every such call and leaks nothing.
alignas(16) unsigned char bloque_vacio[16];

}  // namespace

extern "C" {

void* motor_reservar(int64_t tamano) {
  if (tamano < 0) return nullptr;
  if (tamano == 0) return bloque_vacio;
  if (static_cast<uint64_t>(tamano) > SIZE_MAX) return nullptr;
  return std::malloc(static_cast<size_t>(tamano));
}

void motor_liberar(void* bloque, int64_t tamano) {
  if (bloque == nullptr || tamano <= 0 || bloque == bloque_vacio) return;
  std::free(bloque);
}

void motor_liberar_bytes(void* bloque, uint64_t largo) {
  if (bloque == nullptr || largo == 0 || bloque == bloque_vacio) return;
  std::free(bloque);
}

uint8_t* motor_version(void) { return motor::hacer_respuesta("0.1.0"); }

uint64_t motor_techo_de_marcadores(void) { return 1000000000ULL; }

uint64_t motor_marcador_maximo(void) { return 4000000000ULL; }

uint64_t motor_tamano_maximo_de_documento(void) { return 67108864ULL; }

}  // extern "C"
