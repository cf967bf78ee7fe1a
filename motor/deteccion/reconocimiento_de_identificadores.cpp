#include "motor/deteccion/reconocimiento_de_identificadores.h"

#include <algorithm>

#include "motor/comun/utf8.h"
#include "motor/deteccion/orquestador.h"
#include "motor/texto/plegado.h"
#include "motor/deteccion/rangos_ordenados.h"
#include "motor/deteccion/solapes.h"
#include "motor/nucleo/categorias.h"
#include "motor/texto/tabla_de_terminos.h"
#include "motor/nucleo/perfil.h"
#include "motor/texto/entre_corchetes.h"

namespace motor {
namespace {

// A term of two characters only is easily met by chance: it is reported less surely.
uint8_t confianza_de_termino(const EntradaDeTermino& entrada) noexcept { return entrada.corta ? 1 : 2; }

bool se_sugiere_o_limpia(const Perfil& perfil, const Tramo& t) noexcept {
  return (static_cast<uint8_t>(accion_de_categoria(perfil, t.categoria, t.confianza)) & 6) == 2;
}

// Whether a term can start with this character: the trie's root has an edge for it.
bool puede_empezar_termino(const TablaDeTerminos& tabla, std::string_view texto, size_t pos) noexcept {
  size_t sig;
  const CaracterNormalizado n = normalizar_caracter(leer_caracter(texto, pos, &sig), false);
  return n.cuantos != 0 && tabla.paso(0, n.caracteres[0]) != 0;
}

// What one term does to the spans, given the qualifying spans it overlaps (in any order):
// strictly inside one it goes; reaching out of exactly one it widens it; reaching out of
// several it adds a span over them all; otherwise it is appended.
void colocar_un_termino(std::vector<Tramo>& tramos, const Tramo& termino, std::span<const size_t> cruzados) {
  const uint64_t i = termino.inicio, j = termino.fin;
  std::vector<size_t> que_salen;  // qualifying spans reaching outside [i, j)
  for (const size_t k : cruzados) {
    const Tramo& t = tramos[k];
    if (t.inicio <= i && t.fin >= j && !(t.inicio == i && t.fin == j)) return;  // strictly around the term
    if (t.inicio < i || t.fin > j) que_salen.push_back(k);
  }
  if (que_salen.empty()) {
    tramos.push_back(termino);
    return;
  }
  if (que_salen.size() == 1) {
    Tramo& t = tramos[que_salen.front()];
    t.inicio = std::min(i, t.inicio);
    t.fin = std::max(j, t.fin);
    return;
  }
  Tramo junto = termino;
  for (const size_t k : que_salen) {
    junto.inicio = std::min(junto.inicio, tramos[k].inicio);
    junto.fin = std::max(junto.fin, tramos[k].fin);
  }
  junto.marca = 0;
  tramos.push_back(junto);
}

// The rules' spans a term may take part with (not 242, suggested or cleaned), in list order
// and indexed by start. Only the spans there when the laying starts: whatever it appends is
// 242 and never takes part.
struct TramosQueCuentan {
  std::vector<size_t> indices;
  IndiceDeSolapes por_inicio;

  TramosQueCuentan(const Perfil& perfil, const std::vector<Tramo>& tramos) {
    for (size_t k = 0; k < tramos.size(); ++k) {
      if (tramos[k].categoria == categoria::kTermino || !se_sugiere_o_limpia(perfil, tramos[k])) continue;
      indices.push_back(k);
      por_inicio.anadir(tramos[k].inicio, tramos[k].fin, k);
    }
    por_inicio.ordenar();
  }

  // Those that overlap [i, j): the ones starting before j, stepping back only while some
  // span up to there still ends after i.
  // REQUIRES: no span taking part moved since this index was built, or it moved only by
  //           a term that ended at or before i (see `colocar_terminos_propios`).
  void cruzados(const std::vector<Tramo>& tramos, uint64_t i, uint64_t j, std::vector<size_t>& salida) const {
    salida.clear();
    por_inicio.recorrer(i, j, [&](const IndiceDeSolapes::Entrada& e) {
      if (tramos[e.numero].fin > i) salida.push_back(e.numero);
      return false;
    });
  }

  // The same, by looking at every one: right whatever moved.
  void cruzados_uno_a_uno(const std::vector<Tramo>& tramos, uint64_t i, uint64_t j,
                          std::vector<size_t>& salida) const {
    salida.clear();
    for (const size_t k : indices) {
      if (tramos[k].inicio < j && i < tramos[k].fin) salida.push_back(k);
    }
  }
};

}  // namespace

std::vector<Tramo> buscar_terminos_propios(const ContextoDeTerminos& terminos, std::string_view texto) {
  std::vector<Tramo> hallados;
  if (terminos.entradas().empty()) return hallados;
  const TablaDeTerminos& tabla = terminos.tabla();
  for (std::optional<size_t> inicio = inicio_de_la_siguiente_palabra(texto, 0); inicio;) {
    size_t siguiente = 0;
    if (puede_empezar_termino(tabla, texto, *inicio)) {
      const CoincidenciaDeTermino c = buscar_termino(terminos, texto, *inicio);
      if (c.hallada && c.fin > *inicio) {
        hallados.push_back(
            {*inicio, c.fin, categoria::kTermino, confianza_de_termino(terminos.entradas()[c.indice]), 0});
        siguiente = c.fin;
      }
    }
    if (siguiente == 0) siguiente = fin_de_palabra(texto, *inicio);
    inicio = inicio_de_la_siguiente_palabra(texto, siguiente);
  }
  return hallados;
}

// A widened span only grows to the term that widened it. While the terms come in text
// order, none overlapping the one before (as the term search gives them), a later term
// starts at or after that growth, so it meets the span just as it would have met it
// unwidened and the index built at the start stays good: each term costs a bisection and
// the spans it crosses. Terms in any other order look at every span that takes part.
void colocar_terminos_propios(const Perfil& perfil, std::vector<Tramo>& tramos, std::span<const Tramo> terminos) {
  if (terminos.empty()) return;
  const TramosQueCuentan que_cuentan(perfil, tramos);
  bool en_orden = true;
  uint64_t hasta = 0;
  for (const Tramo& t : terminos) {
    en_orden = en_orden && t.inicio >= hasta && t.fin >= t.inicio;
    hasta = t.fin;
  }
  std::vector<size_t> cruzados;
  for (const Tramo& termino : terminos) {
    if (en_orden) {
      que_cuentan.cruzados(tramos, termino.inicio, termino.fin, cruzados);
    } else {
      que_cuentan.cruzados_uno_a_uno(tramos, termino.inicio, termino.fin, cruzados);
    }
    colocar_un_termino(tramos, termino, cruzados);
  }
}

ResultadoDeLasReglas reconocer_y_filtrar_identificadores(const Perfil& perfil, std::string_view texto,
                                                         std::span<const std::string> nombres, bool ocr) {
  ResultadoDeLasReglas r =
      reconocer_con_todas_las_etapas(texto, perfil.grupos_de_paises, perfil, false, nombres, ocr, perfil.apagadas);

  if (!perfil.apagadas.contiene(categoria::kTermino) && perfil.terminos && !perfil.terminos->entradas().empty()) {
    colocar_terminos_propios(perfil, r.tramos, buscar_terminos_propios(*perfil.terminos, texto));
    resolver_tramos_solapados(r.tramos);
  }
  // A placeholder opens with a bracket: a text without one holds none.
  if (!r.tramos.empty() && texto.find('[') != std::string_view::npos)
    std::erase_if(r.tramos, [&](const Tramo& t) { return entre_corchetes(texto, t.inicio, t.fin); });
  return r;
}

}  // namespace motor
