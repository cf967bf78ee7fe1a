// Fuzz target of motor_tapar with an imported list loaded, so the imported-terms search runs
// on any bytes: the input up to its first NUL byte is the list's lines (after an "OLT1" line
// the target writes), the rest the text; an input without a NUL byte is all text, searched
// with a small list of every kind. A list the engine refuses leaves the input with nothing
// to check. Each input opens a fresh conversation, so no earlier one decides what it gets.
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/promesas_del_motor.h"
#include "motor/interfaz/motor.h"

namespace {

constexpr size_t kLargoMaximo = 8 << 10;

constexpr std::string_view kListaDeSiempre =
    "persona\tAna Ruiz\nempresa\tACME\ndireccion\tCalle Mayor 5\ncorreo\tana@acme.es\n"
    "telefono\t600 123 456\nreferencia?\tAB12\ntermino\tXQ\npersona\tMüller\n";

bool cargar_lista(std::string_view lineas) {
  const std::string olt1 = "OLT1\n" + std::string(lineas);
  const std::string respuesta =
      promesas::tomar(motor_cargar_listas_importadas(reinterpret_cast<const uint8_t*>(olt1.data()), olt1.size()));
  return respuesta.rfind("{\"ok\":true", 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
  if (largo > kLargoMaximo) return 0;
  const std::string_view entrada = promesas::vista(datos, largo);
  const size_t nulo = entrada.find('\0');
  const std::string_view lineas = nulo == std::string_view::npos ? kListaDeSiempre : entrada.substr(0, nulo);
  const std::string_view texto = nulo == std::string_view::npos ? entrada : entrada.substr(nulo + 1);
  if (!cargar_lista(lineas)) return 0;
  motor_nueva_conversacion(0);
  const auto tapar = [&] { return motor_tapar(reinterpret_cast<const uint8_t*>(texto.data()), texto.size()); };
  promesas::tapar_y_comprobar(texto, 0, tapar);
  motor_vaciar_listas_importadas();
  return 0;
}
