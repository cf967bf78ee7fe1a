// The person-name pass of the orchestrator's name stage, and the review that drops the
// person spans of that stage whose words do not hold up.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/listas_de_nombres.h"
#include "motor/nucleo/tramo.h"

namespace motor {

struct CatalogoDeReglas;

struct NombresDePersona {
  std::vector<Tramo> entradas;        // the name entries, each over its byte range
  std::vector<FichaDeNombre> fichas;  // labels with the values written after them
};

// Appends person spans to `tramos` and range pairs to `rangos`.
NombresDePersona detectar_nombres_de_persona(std::string_view texto, const CatalogoDeReglas& catalogo,
                                             std::vector<Tramo>& tramos, RangosDeNombres& rangos);

struct ContextoDeRevision {
  std::string_view texto;
  std::span<const uint64_t> saltos_de_linea;  // offsets of every line feed, in order
  const CatalogoDeReglas& catalogo;
};

// The (start, end) of every person span (categoria::kPersona) among `tramos` that fails its word tests,
// in the order met. The spans themselves are left alone: the caller removes them.
std::vector<RangoDeBytes> revisar_personas_externas(std::span<const Tramo> tramos, const ContextoDeRevision& contexto);

}  // namespace motor
