// What a run of the rules hands back: the span list and the two lists the later stages read.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"

namespace motor {

class LecturaDelTexto;

// Values the rules' closing looked for again in the text they read, with their occurrences as
// a search that resumes after each hit of a value finds them, in the text's order: of a value
// that cannot overlap itself, every place it occurs. A later search of some of the same values
// over the same text reads their places here instead of walking the text for them again.
struct ValoresBuscadosEnElTexto {
  struct Lugar {
    uint32_t valor;  // its place in `valores`
    uint64_t inicio;
  };
  std::string_view texto;  // the text searched
  std::vector<std::string_view> valores;
  std::vector<Lugar> lugares;
};

struct ResultadoDeLasReglas {
  std::vector<Tramo> tramos;
  std::vector<Tramo> entradas_de_nombres;               // entries carrying byte ranges
  std::vector<RangoDeBytes> rangos_de_nombres_revisados;  // ranges of code-234 spans the rules listed
  // What the rules' proper-noun post-pass read of the text (its words, word maps and
  // per-position answers), for the detection run's post-pass over the same text to read
  // again instead of making anew; none when that stage did not run.
  std::shared_ptr<LecturaDelTexto> lectura;
  ValoresBuscadosEnElTexto valores_buscados;
};
using AciertosDelEscaneo = ResultadoDeLasReglas;

}  // namespace motor
