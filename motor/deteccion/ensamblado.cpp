/*
 * Combines what the rules found and what the policy decided into the final result of a detection.
 * Markers already in the text are listed and the store's counters raised first; then, unless the
 * text is blocked or no category is to be written, the spans are replaced by markers. Whenever
 * nothing is written, the output is the input text.
 */
#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

#include "motor/deteccion/ejecucion.h"
#include "motor/nucleo/conversacion.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/nucleo/perfil.h"
#include "motor/nucleo/marcadores.h"
#include "motor/nucleo/orden_de_tramos.h"

namespace motor {
namespace {

constexpr uint8_t kBloquear = static_cast<uint8_t>(AccionDeCategoria::Bloquear);

// With no store, every marker found in the text counts as foreign.
std::vector<std::string> marcadores_ajenos(std::string_view texto, const AlmacenDeMarcadores* almacen) {
  std::vector<std::string> ajenos = marcadores_de_la_seleccion(texto);
  if (almacen) std::erase_if(ajenos, [&](const std::string& m) { return almacen->valores.contains(m); });
  return ajenos;
}

// A covered value is no longer a warning; one over text that stayed visible still is. The
// covered ranges are sorted once and each warning looks its range up, so many warnings over
// many covered values cost no product of the two.
void quitar_avisos_tapados(std::vector<Tramo>& avisos, const std::vector<RegistroDeTapado>& tapados) {
  if (avisos.empty() || tapados.empty()) return;
  std::vector<std::pair<uint64_t, uint64_t>> tapado;
  tapado.reserve(tapados.size());
  for (const RegistroDeTapado& t : tapados) tapado.emplace_back(t.inicio, t.fin);
  std::sort(tapado.begin(), tapado.end());
  // Only an identical range counts as covered: a warning on 0-4 stays when the covered value is
  // 0-3.
  std::erase_if(avisos, [&](const Tramo& a) {
    return std::binary_search(tapado.begin(), tapado.end(), std::pair<uint64_t, uint64_t>(a.inicio, a.fin));
  });
}

}  // namespace

ResultadoDeLaDeteccion ensamblar_resultado(std::string_view texto, ResultadoDeLasReglas reglas,
                                           DecisionDeLaPolitica decision, AlmacenDeMarcadores* almacen,
                                           uint8_t idioma) {
  ResultadoDeLaDeteccion r;
  r.marcadores_rancios = marcadores_ajenos(texto, almacen);
  // Raised before any marker is given, and for blocked texts too, so a new marker cannot repeat a
  // number already in the text.
  if (almacen) subir_contadores_por_etiquetas(*almacen, texto);

  std::vector<uint8_t> a_escribir = decision.codigos_a_limpiar;
  a_escribir.insert(a_escribir.end(), decision.codigos_a_sugerir.begin(), decision.codigos_a_sugerir.end());

  if (decision.accion != kBloquear && !a_escribir.empty()) {
    // Declared outside the `if` below because `usado` may point into it until the writing is done.
    std::optional<AlmacenDeMarcadores> propio;
    AlmacenDeMarcadores* usado = almacen;
    if (!usado) {
      propio.emplace(claves_frescas(kTablasDelAlmacen));
      propio->idioma_de_las_etiquetas = idioma;
      subir_contadores_por_etiquetas(*propio, texto);
      usado = &*propio;
    }
    ordenar_por_posicion(reglas.tramos);  // the writer takes the spans in text order
    TextoTapado escrito = escribir_texto_tapado(texto, reglas.tramos, a_escribir, *usado);
    // Running out of numbers turns the decision into a block; `escrito` is dropped, so no partly
    // replaced text gets out.
    if (usado->contador_agotado) {
      decision.accion = kBloquear;
    } else if (!escrito.tapados.empty()) {
      quitar_avisos_tapados(decision.tramos_de_aviso, escrito.tapados);
      // Copied before `escrito` is moved from on the next line.
      r.salida = escrito.texto;
      r.escrito = std::move(escrito);
    }
  }
  if (!r.escrito) r.salida = std::string(texto);

  r.reglas = std::move(reglas);
  r.decision = std::move(decision);
  r.idioma = idioma;
  return r;
}

}  // namespace motor
