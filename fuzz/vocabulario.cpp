// Fuzz target of the vocabulary reader. The bytes go through the ODC1 reader with a lowered
// term limit (so short inputs reach it) and then through the general vocabulary's load
// entry point; anything but one of the designed outcomes aborts. Inputs are capped in size:
// longer ones only burn time.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "motor/comun/respuesta.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/vocabulario.h"

namespace {

constexpr uint64_t kTopeBajo = 8;
constexpr size_t kLargoMaximo = 1 << 16;

void exigir(bool condicion) {
  if (!condicion) std::abort();
}

bool dentro(std::string_view parte, std::string_view todo) {
  const auto p = reinterpret_cast<uintptr_t>(parte.data());
  const auto t = reinterpret_cast<uintptr_t>(todo.data());
  return p >= t && p + parte.size() <= t + todo.size();
}

// Term lines are non-empty views inside the text, never a comment, never across a line end;
// every one of them is either an entry or refused.
void comprobar_lectura(std::string_view texto) {
  const auto leido = motor::leer_odc1(texto, kTopeBajo);
  if (const auto* f = std::get_if<motor::FalloDeVocabulario>(&leido)) {
    exigir(f->error != motor::ErrorDeVocabulario::DemasiadosTerminos || f->cuenta > kTopeBajo);
    return;
  }
  const auto& lineas = std::get<motor::LineasDeVocabulario>(leido);
  exigir(lineas.terminos.size() <= kTopeBajo);
  for (const std::string_view t : lineas.terminos)
    exigir(!t.empty() && t[0] != '#' && t.find('\n') == std::string_view::npos && dentro(t, texto));
  const auto v = motor::preparar_vocabulario(lineas, {1, 2}, {3, 4});
  exigir(v.contexto.entradas().size() + v.contexto.rechazados().size() == lineas.terminos.size());
  exigir(v.cuentas.duplicados == 0 || v.cuentas.duplicados < lineas.terminos.size());
}

bool es_error_de_vocabulario(const std::string& e) {
  return e == "NoEsUtf8" || e == "Vacio" || e.starts_with("CabeceraDesconocida: ") ||
         e.starts_with("DemasiadosTerminos: ");
}

// The answer has exactly the keys of one of the two designed forms, in order; a failure
// leaves the generation where it was, a success raises it by one and reports it.
void comprobar_carga(const uint8_t* datos, size_t largo) {
  const uint32_t antes = motor::ParteDelHilo<motor::ContadoresDeGeneracion>::leer()->vocabulario;
  uint8_t* r = motor_cargar_vocabulario(datos, largo);
  exigir(r != nullptr);
  const std::string_view texto = motor::texto_de_respuesta(r);
  const auto a = nlohmann::ordered_json::parse(texto, nullptr, false);
  motor_liberar(r, static_cast<int64_t>(texto.size()) + 4);
  exigir(a.is_object() && a.contains("ok") && a.contains("tope") && a["tope"] == motor::kTopeDeTerminos);
  const uint32_t despues = motor::ParteDelHilo<motor::ContadoresDeGeneracion>::leer()->vocabulario;
  if (a["ok"] == false) {
    exigir(a.size() == 3 && a.begin().key() == "ok" && a["error"].is_string());
    exigir(es_error_de_vocabulario(a["error"].get<std::string>()) && despues == antes);
    return;
  }
  static constexpr const char* kClaves[] = {"ok", "version", "cargados", "lineas", "comentarios", "vacias",
                                            "duplicados", "rechazados", "rechazados_total", "tope", "generacion"};
  exigir(a.size() == std::size(kClaves));
  size_t i = 0;
  for (auto it = a.begin(); it != a.end(); ++it) exigir(it.key() == kClaves[i++]);
  exigir(a["ok"] == true && a["version"] == 1 && a["rechazados"].is_array());
  exigir(a["rechazados"].size() == a["rechazados_total"] && a["generacion"] == despues && despues == antes + 1);
  exigir(a["cargados"].get<uint64_t>() + a["rechazados_total"].get<uint64_t>() == a["lineas"].get<uint64_t>());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
  if (largo > kLargoMaximo) return 0;
  const std::string_view texto =
      largo == 0 ? std::string_view() : std::string_view(reinterpret_cast<const char*>(datos), largo);
  comprobar_lectura(texto);
  comprobar_carga(datos, largo);
  if (largo % 2 == 1) motor_vaciar_vocabulario();  // the clear path too, between loads
  return 0;
}
