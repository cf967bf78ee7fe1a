// Layouts lined up with runs of spaces: tables under a header line of field labels, whose
// cells fall under the header column above them, and runs of label lines (a label, a wide
// gap, the value).
//
// Thread rule: runs on the caller's thread; reads the profile and the run's memo.
#pragma once

#include <optional>
#include <vector>

#include "motor/reglas/personas/maqueta.h"
#include "motor/texto/plegado.h"

namespace motor {

struct RotuloDeLinea {
  uint8_t clase = 255;
  std::vector<SegmentoDeLinea> segmentos;
};

// A line with no colon read as a classified label segment and a value of two words or more
// after a wide gap; none otherwise.
std::optional<RotuloDeLinea> leer_rotulo_de_linea(std::string_view texto, uint64_t inicio, uint64_t fin,
                                                  const CatalogoDeReglas& catalogo, MemoriasDeLaLlamada* memorias);

// Tables under a header line of labels: the cells of labelled columns to the assembler, the
// columns to `m.columnas`.
void buscar_tablas_alineadas(const LecturaDeMaqueta& m, const std::vector<TramoDePalabra>& lineas);

// Runs of two or more label lines: each value to the assembler with its label's class.
void buscar_lineas_de_rotulo(const LecturaDeMaqueta& m, const std::vector<TramoDePalabra>& lineas);

}  // namespace motor
