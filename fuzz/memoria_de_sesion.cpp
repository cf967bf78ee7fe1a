// Fuzz target of the session memory reader. The bytes are imported into a fresh conversation
// of the marker language they name (so the language check does not hide the rest), on the
// date they carry; the answer must be one of the designed ones. A file the reader took must
// export again to a file the reader takes with the same counts.
#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "motor/comun/respuesta.h"
#include "motor/interfaz/memoria_de_sesion.h"
#include "motor/interfaz/motor.h"

namespace {

constexpr size_t kLargoMaximo = 1 << 20;
constexpr uint32_t kFechaFija = 20240315;

void exigir(bool condicion) {
  if (!condicion) std::abort();
}

nlohmann::ordered_json importar(const uint8_t* datos, size_t largo, uint32_t idioma, uint32_t hoy) {
  motor_nueva_conversacion(idioma);
  uint8_t* r = motor_importar_conversacion(datos, largo, hoy);
  exigir(r != nullptr);
  const std::string_view texto = motor::texto_de_respuesta(r);
  auto a = nlohmann::ordered_json::parse(texto, nullptr, false);
  motor_liberar(r, static_cast<int64_t>(texto.size()) + 4);
  exigir(a.is_object() && a.contains("ok"));
  return a;
}

bool es_nombre_de_error(const std::string& e) {
  for (unsigned i = 0; i <= static_cast<unsigned>(motor::ErrorDeMemoria::ContadorDemasiadoAlto); ++i)
    if (e == motor::nombre_del_error(static_cast<motor::ErrorDeMemoria>(i))) return true;
  return false;
}

void comprobar_exito(const nlohmann::ordered_json& a) {
  static constexpr std::array<const char*, 10> kClaves = {"ok",         "fecha",      "dias",      "caducidad_comprobada",
                                                         "valores",    "recordados", "aprendidos", "olvidados",
                                                         "contadores", "contadores_opacos"};
  exigir(a.size() == kClaves.size());
  size_t i = 0;
  for (auto it = a.begin(); it != a.end(); ++it) exigir(it.key() == kClaves[i++]);
  exigir(a["caducidad_comprobada"] == true && a["dias"].get<int64_t>() <= motor::kDiasDeValidez);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
  if (largo > kLargoMaximo) return 0;
  const uint32_t idioma = largo > 12 ? datos[12] : 0;
  uint32_t hoy = kFechaFija;
  if (largo >= 12) {
    const uint32_t fecha = datos[8] | uint32_t(datos[9]) << 8 | uint32_t(datos[10]) << 16 | uint32_t(datos[11]) << 24;
    if (motor::es_fecha_del_motor_valida(fecha)) hoy = fecha;
  }
  const auto a = importar(datos, largo, idioma, hoy);
  if (a["ok"] == false) {
    exigir(a.size() == 2 && a["error"].is_string() && es_nombre_de_error(a["error"].get<std::string>()));
    return 0;
  }
  comprobar_exito(a);
  uint8_t* r = motor_exportar_conversacion(hoy);
  exigir(r != nullptr);
  const std::string_view salida = motor::texto_de_respuesta(r);
  exigir(!salida.empty() && salida[0] == '\0');
  const std::string archivo(salida.substr(1));
  motor_liberar(r, static_cast<int64_t>(salida.size()) + 4);
  const auto b = importar(reinterpret_cast<const uint8_t*>(archivo.data()), archivo.size(), idioma, hoy);
  exigir(b["ok"] == true);
  for (const char* k : {"valores", "recordados", "aprendidos", "olvidados", "contadores", "contadores_opacos"})
    exigir(a[k] == b[k]);
  return 0;
}
