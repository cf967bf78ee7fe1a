/*
 * Runs detection from its several entry points, which differ in the names searched for, in whether
 * outside spans are accepted and in what happens when those are refused. Calls within a
 * conversation get rule results from the outside-span check or from a fresh scan, then hand them
 * to the shared execution step. The call without a conversation runs the later passes here itself,
 * on a conversation of its own. The scan also resets the call's record of outside spans, so it
 * must come before anything that reads that record for the same text.
 */
#include "motor/deteccion/deteccion.h"


#include "motor/deteccion/ejecucion.h"
#include "motor/deteccion/escaneo_de_identificadores.h"
#include "motor/deteccion/etapas.h"
#include "motor/deteccion/politica.h"
#include "motor/nucleo/llamada.h"
#include "motor/deteccion/solapes.h"
#include "motor/nucleo/conversacion.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/nucleo/perfil.h"

namespace motor {
namespace {


// Refused outside spans are dropped as if none had been given: the scan runs again, so the
// call's record of outside spans is that of a text without them.
ResultadoDeLaDeteccion detectar_con_nombres(LlamadaDelMotor& llamada, Conversacion& c, std::string_view texto,
                                            std::span<const Tramo> externos, std::span<const std::string> nombres) {
  // The check yields either rule results ready to go on with or another alternative, which means
  // the spans were refused.
  auto comprobado = comprobar_tramos_externos(llamada, c.contexto, texto, externos, nombres, false);
  if (auto* reglas = std::get_if<ResultadoDeLasReglas>(&comprobado))
    return ejecutar_la_deteccion(llamada, c, texto, std::move(*reglas), externos);
  return ejecutar_la_deteccion(llamada, c, texto, buscar_identificadores(llamada, c.contexto, texto, nombres, false), {});
}

}  // namespace

AciertosDelEscaneo buscar_identificadores(LlamadaDelMotor& llamada, const Perfil& contexto, std::string_view texto,
                                          std::span<const std::string> nombres, bool letras_parecidas) {
  // The record is reset even when the scan finds nothing, so ranges from an earlier text of the
  // same call do not carry over to this one.
  llamada.tramos_externos.largo = texto.size();
  llamada.tramos_externos.rangos.clear();
  AciertosDelEscaneo aciertos = escanear_identificadores(contexto, texto, nombres, letras_parecidas);
  if (!letras_parecidas) return aciertos;
  // The second search takes over the hits of the plain scan by move, so the plain scan has to come
  // first.
  return buscar_con_letras_parecidas(contexto, texto, nombres, std::move(aciertos));
}

ResultadoDeLaDeteccion detectar(LlamadaDelMotor& llamada, Conversacion& conversacion, std::string_view texto,
                                std::span<const Tramo> externos) {
  return detectar_con_nombres(llamada, conversacion, texto, externos, conversacion.almacen.recordados);
}

std::optional<ResultadoDeLaDeteccion> detectar_con_tramos_comprobados(LlamadaDelMotor& llamada, Conversacion& conversacion,
                                                                       std::string_view texto,
                                                                       std::span<const Tramo> externos) {
  auto comprobado =
      comprobar_tramos_externos(llamada, conversacion.contexto, texto, externos, conversacion.almacen.recordados, false);
  auto* reglas = std::get_if<ResultadoDeLasReglas>(&comprobado);
  // Here a refusal is reported to the caller as an empty result, where detectar would scan again
  // without the spans. Nothing has been executed on the conversation by then.
  if (!reglas) return std::nullopt;
  return ejecutar_la_deteccion(llamada, conversacion, texto, std::move(*reglas), externos);
}

ResultadoDeLaDeteccion detectar_texto_del_ocr(LlamadaDelMotor& llamada, Conversacion& conversacion,
                                              std::string_view texto) {
  // The last argument of the search turns on the look-alike letters pass. The empty span list
  // agrees with the record that the search has just cleared.
  return ejecutar_la_deteccion(
      llamada, conversacion, texto,
      buscar_identificadores(llamada, conversacion.contexto, texto, conversacion.almacen.recordados, true), {});
}

ResultadoDeLaDeteccion detectar_con_nombres_del_segmento(LlamadaDelMotor& llamada, Conversacion& conversacion, std::string_view texto,
                                                         std::span<const std::string> nombres_del_segmento,
                                                         std::span<const Tramo> externos) {
  const std::vector<std::string>& recordados = conversacion.almacen.recordados;
  std::vector<std::string> nombres = recordados;
  // Views of the originals, which stay put while the copy grows.
  ConjuntoConClave<std::string_view> presentes = nuevo_conjunto<std::string_view>(claves_frescas());
  // Seeding the set with the remembered names drops repeats from the segment: with "Ana"
  // remembered and "Ana", "Eva", "Eva" in the segment, the scan gets "Ana", "Eva". The joined list
  // serves this call, and the store's own list is left as it was.
  presentes.insert(recordados.begin(), recordados.end());
  for (const std::string& n : nombres_del_segmento)
    if (presentes.insert(n).second) nombres.push_back(n);
  return detectar_con_nombres(llamada, conversacion, texto, externos, nombres);
}

// Outside a conversation the later passes still need a conversation to read: one made for
// the call, with the context's copy and an empty store, that ends with it.
ResultadoDeLaDeteccion pasar_las_reglas(LlamadaDelMotor& llamada, const Perfil& contexto, std::string_view texto) {
  Conversacion propia{contexto, AlmacenDeMarcadores(claves_frescas(kTablasDelAlmacen))};
  propia.almacen.idioma_de_las_etiquetas = contexto.idioma_de_las_etiquetas;
  ResultadoDeLasReglas reglas = buscar_identificadores(llamada, propia.contexto, texto, {}, false);
  // A reference into the rule results, so what the passes below do to the spans is what gets
  // assembled at the end.
  std::vector<Tramo>& tramos = reglas.tramos;
  cortar_tramos_en_marcadores(texto, tramos);
  // The decision is made from the spans as they stand, so it has to be made again after each pass
  // that reports a change. Otherwise the assembled result would pair new spans with an old
  // decision.
  DecisionDeLaPolitica decision = decidir_la_politica(propia.contexto, tramos);
  // On a change, overlaps are settled first, then the spans are cut at the markers again, and the
  // decision comes last because it reads the outcome of both.
  if (pasada_de_documento(texto, tramos, decision, propia.contexto)) {
    resolver_tramos_solapados(tramos);
    cortar_tramos_en_marcadores(texto, tramos);
    decision = decidir_la_politica(propia.contexto, tramos);
  }
  if (detectar_nombres_y_direcciones(llamada, propia, texto, reglas)) {
    cortar_tramos_en_marcadores(texto, tramos);
    decision = decidir_la_politica(propia.contexto, tramos);
  }
  // The results are moved out here, so the reference to their spans must not be used after this
  // call.
  return ensamblar_resultado(texto, std::move(reglas), std::move(decision), nullptr,
                             propia.contexto.idioma_de_las_etiquetas);
}

}  // namespace motor
