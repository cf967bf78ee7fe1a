// The tests that tell whether rows cut at a separator form a table, how many columns it
// has, and whether it is laid out as labels beside values rather than as columns.
//
// Thread rule: runs on the caller's thread; reads the profile and the run's memo.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "motor/reglas/personas/maqueta.h"

namespace motor {

struct ComprobacionDeTabla {
  bool concuerda = false;
  size_t ancho = 0;
};

// Whether the rows (a of the b handed in, separator rows skipped) agree on one width; may
// fill short rows of a strong table with empty cells. Records the regions of a labelled
// table in `regiones` when given.
ComprobacionDeTabla comprobar_tabla(const LecturaDeMaqueta& m, CeldasDeLasFilas& tabla, size_t a, size_t b,
                                    uint8_t fuerza, std::vector<RegionDeTabla>* regiones);
// Two rows only: whether the first holds labels whose values stand beside them.
bool rotulos_junto_a_valores(const LecturaDeMaqueta& m, const std::vector<CeldasDeFila>& filas, size_t a);
// Whether the first row reads as a label cell and its value.
bool primera_fila_rotulo_y_dato(const LecturaDeMaqueta& m, const CeldasDeFila& primera,
                                std::span<const CeldasDeFila> otras);
// Whether the labels run down the first column. REQUIRES: at least one data row, and the
// word class of each data row's first cell (255 for an empty row) in `clases_de_las_primeras`.
bool rotulos_en_la_primera_columna(const LecturaDeMaqueta& m, const CeldasDeFila& cabecera,
                                   std::span<const CeldasDeFila> datos, size_t ancho,
                                   std::span<const uint8_t> clases_de_las_primeras);
// Whether the row opens with a number label and a later cell holds a digit.
bool fila_de_rotulo_numerico(const LecturaDeMaqueta& m, const CeldasDeFila& fila);
// Whether the row has at most one non-empty cell and a tab inside its extent.
bool fila_casi_vacia_con_tabulador(const LecturaDeMaqueta& m, const CeldasDeFila& fila);

// Whether a text (the words of a cell) has a word the classifier knows.
bool alguna_palabra_con_clase(const LecturaDeMaqueta& m, std::string_view texto);

}  // namespace motor
