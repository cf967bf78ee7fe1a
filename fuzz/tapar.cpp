// Fuzz target of motor_tapar on any bytes. Each input opens a fresh conversation in the
// marker language its first byte names (values past the six included, which must count as
// English), so no earlier input decides what this one gets. The text is covered twice: the
// second time inside the conversation the first one filled, where markers already given must
// come back through the return like new ones. Inputs are capped: past 8 KiB the rules only
// take longer.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "fuzz/promesas_del_motor.h"
#include "motor/interfaz/motor.h"

namespace {

constexpr size_t kLargoMaximo = 8 << 10;

uint32_t idioma_de(const uint8_t* datos, size_t largo) {
  if (largo == 0) return 0;
  return datos[0] % 8 == 7 ? 0xFFFFFFFFu : datos[0] % 8;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
  if (largo > kLargoMaximo) return 0;
  const uint32_t idioma = idioma_de(datos, largo);
  const std::string_view texto = promesas::vista(datos, largo);
  motor_nueva_conversacion(idioma);
  const auto tapar = [&] { return motor_tapar(datos, largo); };
  if (!promesas::tapar_y_comprobar(texto, idioma, tapar)) return 0;
  promesas::tapar_y_comprobar(texto, idioma, tapar);
  return 0;
}
