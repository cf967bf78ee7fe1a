// The text redaction entry points: a text in, the analysis answer out. The four share one
// frame: empty the per-call memos, check the text (and the spans text) as UTF-8, then run
// the detection inside the thread's conversation (starting one with English markers when
// there is none) or, for the analysis outside it, in a fresh context of its own.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "motor/comun/respuesta.h"
#include "motor/comun/utf8.h"
#include "motor/deteccion/deteccion.h"
#include "motor/nucleo/categorias.h"
#include "motor/interfaz/conversacion.h"
#include "motor/interfaz/estado_de_la_conversacion.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/interfaz/frontera.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/respuesta_del_analisis.h"
#include "motor/interfaz/tramos_json.h"

namespace motor {
namespace {

constexpr std::string_view kErrorUtf8 = R"({"error":"utf8"})";
constexpr std::string_view kErrorTramo = R"({"error":"tramo"})";

// A null pointer with a length is a broken call, not a text: it gets the null answer.
std::optional<std::string_view> texto_de(const uint8_t* datos, uint64_t largo) {
  if (largo == 0) return std::string_view();
  if (datos == nullptr) return std::nullopt;
  return std::string_view(reinterpret_cast<const char*>(datos), largo);
}

// Runs `detectar_en` on the thread's conversation and writes its answer block; a run that
// gives no result (refused outside spans) answers the spans error. A conversation this call
// started stays, even then.
template <typename Deteccion>
uint8_t* en_la_conversacion(Deteccion&& detectar_en) {
  if (!ParteDelHilo<ConversacionDelHilo>::leer()->conversacion) nueva_conversacion(0);
  refrescar_contexto_de_la_conversacion();
  const CifrasDelVocabulario cifras = cifras_del_vocabulario_del_hilo();
  auto del_hilo = ParteDelHilo<ConversacionDelHilo>::cambiar();
  Conversacion& conversacion = *del_hilo->conversacion;
  const std::optional<ResultadoDeLaDeteccion> r = detectar_en(conversacion);
  if (!r) return hacer_respuesta(kErrorTramo);
  const AlmacenDeMarcadores& almacen = conversacion.almacen;
  return respuesta_del_resultado(*r, almacen.idioma_de_las_etiquetas, {&almacen.contadores, &almacen.contadores_opacos},
                                 cifras);
}

uint8_t* tapar_con_bandera(const uint8_t* datos, uint64_t largo, bool del_ocr) {
  LlamadaDelMotor llamada;
  const auto texto = texto_de(datos, largo);
  if (!texto) return nullptr;
  if (!es_utf8_valido(*texto)) return hacer_respuesta(kErrorUtf8);
  return en_la_conversacion([&](Conversacion& c) -> std::optional<ResultadoDeLaDeteccion> {
    if (del_ocr) return detectar_texto_del_ocr(llamada, c, *texto);
    return detectar(llamada, c, *texto, {});
  });
}

uint8_t* tapar_con_tramos(const uint8_t* datos, uint64_t largo, const uint8_t* tramos, uint64_t largo_de_tramos) {
  LlamadaDelMotor llamada;
  const auto texto = texto_de(datos, largo);
  const auto texto_de_tramos = texto_de(tramos, largo_de_tramos);
  if (!texto || !texto_de_tramos) return nullptr;
  if (!es_utf8_valido(*texto)) return hacer_respuesta(kErrorUtf8);
  if (!es_utf8_valido(*texto_de_tramos)) return hacer_respuesta(kErrorTramo);
  const std::optional<std::vector<Tramo>> externos = leer_tramos_externos(*texto_de_tramos);
  if (!externos) return hacer_respuesta(kErrorTramo);
  return en_la_conversacion([&](Conversacion& c) {
    return detectar_con_tramos_comprobados(llamada, c, *texto, *externos);
  });
}

// The rules alone in a fresh context: the thread's conversation is neither created, read
// nor changed, and the markers are numbered in a store of the run's own.
uint8_t* analizar_sin_conversacion(const uint8_t* datos, uint64_t largo, uint32_t idioma) {
  LlamadaDelMotor llamada;
  const auto texto = texto_de(datos, largo);
  if (!texto) return nullptr;
  if (!es_utf8_valido(*texto)) return hacer_respuesta(kErrorUtf8);
  const uint8_t lengua = idioma < kIdiomasDeEtiquetas ? static_cast<uint8_t>(idioma) : 0;
  Perfil contexto = contexto_de_analisis();
  contexto.idioma_de_las_etiquetas = lengua;
  const ResultadoDeLaDeteccion r = pasar_las_reglas(llamada, contexto, *texto);
  return respuesta_del_resultado(r, lengua, {}, cifras_del_vocabulario_del_hilo());
}

}  // namespace
}  // namespace motor

extern "C" {

uint8_t* motor_tapar(const uint8_t* texto, uint64_t largo) {
  return motor::en_la_frontera(static_cast<uint8_t*>(nullptr),
                               [&] { return motor::tapar_con_bandera(texto, largo, false); });
}

uint8_t* motor_tapar_texto_del_ocr(const uint8_t* texto, uint64_t largo) {
  return motor::en_la_frontera(static_cast<uint8_t*>(nullptr),
                               [&] { return motor::tapar_con_bandera(texto, largo, true); });
}

uint8_t* motor_tapar_con_tramos(const uint8_t* texto, uint64_t largo, const uint8_t* tramos,
                                uint64_t largo_de_tramos) {
  return motor::en_la_frontera(static_cast<uint8_t*>(nullptr),
                               [&] { return motor::tapar_con_tramos(texto, largo, tramos, largo_de_tramos); });
}

uint8_t* motor_analizar_sin_conversacion(const uint8_t* texto, uint64_t largo, uint32_t idioma) {
  return motor::en_la_frontera(static_cast<uint8_t*>(nullptr),
                               [&] { return motor::analizar_sin_conversacion(texto, largo, idioma); });
}

}  // extern "C"
