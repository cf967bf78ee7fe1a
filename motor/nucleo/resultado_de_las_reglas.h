// What a run of the rules hands back: the span list and the two lists the later stages read.
#pragma once

#include <memory>
#include <vector>

#include "motor/nucleo/tramo.h"

namespace motor {

class LecturaDelTexto;

struct ResultadoDeLasReglas {
  std::vector<Tramo> tramos;
  std::vector<Tramo> entradas_de_nombres;               // entries carrying byte ranges
  std::vector<RangoDeBytes> rangos_de_nombres_revisados;  // ranges of code-234 spans the rules listed
  // What the rules' proper-noun post-pass read of the text (its words, word maps and
  // per-position answers), for the detection run's post-pass over the same text to read
  // again instead of making anew; none when that stage did not run.
  std::shared_ptr<LecturaDelTexto> lectura;
};
using AciertosDelEscaneo = ResultadoDeLasReglas;

}  // namespace motor
