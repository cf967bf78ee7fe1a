// What a run of the rules hands back: the span list and the two lists the later stages read.
#pragma once

#include <vector>

#include "motor/nucleo/tramo.h"

namespace motor {

struct ResultadoDeLasReglas {
  std::vector<Tramo> tramos;
  std::vector<Tramo> entradas_de_nombres;               // entries carrying byte ranges
  std::vector<RangoDeBytes> rangos_de_nombres_revisados;  // ranges of code-234 spans the rules listed
};
using AciertosDelEscaneo = ResultadoDeLasReglas;

}  // namespace motor
