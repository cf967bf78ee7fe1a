/*
 * Adds person and organisation spans given from outside to the spans the rules find in the same
 * text. The outside spans are checked first, then cut around the markers already in the text, and
 * those of a category still switched on join the rules' list, where overlaps are settled and
 * bracketed spans dropped. The cut ranges are also noted in the call's record. One invalid span
 * rejects the whole request.
 */
#include <algorithm>
#include <optional>

#include "motor/comun/utf8.h"
#include "motor/deteccion/ejecucion.h"
#include "motor/nucleo/llamada.h"
#include "motor/deteccion/solapes.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/perfil.h"
#include "motor/deteccion/eleccion_de_tramos.h"
#include "motor/texto/entre_corchetes.h"
#include "motor/nucleo/marcadores.h"

namespace motor {
namespace {

// Reports the first bad span by its index. The range test comes before the category test, so a
// span wrong in both ways is reported as outside the text; an empty span counts as outside too.
std::optional<ErrorDeTramoExterno> primer_tramo_invalido(std::string_view texto, std::span<const Tramo> externos) {
  for (size_t i = 0; i < externos.size(); ++i) {
    const Tramo& t = externos[i];
    if (!(t.inicio < t.fin && t.fin <= texto.size() && es_frontera_de_caracter(texto, t.inicio) &&
          es_frontera_de_caracter(texto, t.fin))) {
      return ErrorDeTramoExterno{kTramoFueraDelTexto, i};
    }
    if (t.categoria != categoria::kPersona && t.categoria != categoria::kOrganizacion) {
      return ErrorDeTramoExterno{kTramoDeCategoriaNoAdmitida, i};
    }
  }
  return std::nullopt;
}

// An outside span never covers a marker already in the text: what lies between the
// markers is narrowed to its words, titles and edge words left out.
std::vector<Tramo> cortar_externos_en_marcadores(std::string_view texto, std::span<const Tramo> externos) {
  const std::vector<PosicionDeMarcador> marcadores = buscar_marcadores_en_texto(texto);
  std::vector<Tramo> salida;
  for (const Tramo& t : externos) {
    // Markers come in text order and never overlap, so those a span touches follow each other.
    auto m = std::partition_point(marcadores.begin(), marcadores.end(),
                                  [&](const PosicionDeMarcador& p) { return p.fin <= t.inicio; });
    // `m` is the first marker ending after the span's start; if it begins at or past the span's
    // end, nothing is touched and the span passes unnarrowed.
    if (m == marcadores.end() || m->inicio >= t.fin) {
      salida.push_back(t);
      continue;
    }
    uint64_t desde = t.inicio;
    // With a span 0 to 30 and markers 5 to 10 and 12 to 20, the stretches handed on are 0 to 5, 10
    // to 12 and, after the loop, 20 to 30.
    for (; m != marcadores.end() && m->inicio < t.fin; ++m) {
      if (m->inicio > desde) recortar_tramo_externo(texto, desde, m->inicio, t.categoria, t.confianza, t.marca, salida);
      desde = std::max(desde, m->fin);
    }
    if (t.fin > desde) recortar_tramo_externo(texto, desde, t.fin, t.categoria, t.confianza, t.marca, salida);
  }
  return salida;
}

void anotar_tramos_externos(TramosExternosDelTexto& registro, uint64_t largo, std::span<const Tramo> cortados) {
  registro.largo = largo;
  // Ranges left from an earlier text must go, since they would not match the new `largo`.
  registro.rangos.clear();
  for (const Tramo& t : cortados) registro.rangos.push_back({t.inicio, t.fin});
}

}  // namespace

std::variant<ResultadoDeLasReglas, ErrorDeTramoExterno> comprobar_tramos_externos(
    LlamadaDelMotor& llamada, const Perfil& contexto, std::string_view texto, std::span<const Tramo> externos,
    std::span<const std::string> nombres, bool letras_parecidas) {
  ResultadoDeLasReglas r = buscar_identificadores(llamada, contexto, texto, nombres, letras_parecidas);
  if (externos.empty()) return r;
  if (const auto error = primer_tramo_invalido(texto, externos)) return *error;

  const std::vector<Tramo> cortados = cortar_externos_en_marcadores(texto, externos);
  for (const Tramo& t : cortados) {
    if (contexto.apagadas.contiene(t.categoria)) continue;
    // Confidence is capped at 1, so a 2 becomes 1 and a 0 stays 0; the incoming mark is dropped.
    r.tramos.push_back({t.inicio, t.fin, t.categoria, static_cast<uint8_t>(t.confianza != 0 ? 1 : 0), 0});
  }
  resolver_tramos_solapados(r.tramos);
  // A placeholder opens with a bracket: a text without one holds none.
  if (!r.tramos.empty() && texto.find('[') != std::string_view::npos)
    std::erase_if(r.tramos, [&](const Tramo& t) { return entre_corchetes(texto, t.inicio, t.fin); });
  // Notes the cut spans, not the final list, so those switched off or lost in an overlap are
  // included.
  anotar_tramos_externos(llamada.tramos_externos, texto.size(), cortados);
  return r;
}

}  // namespace motor
