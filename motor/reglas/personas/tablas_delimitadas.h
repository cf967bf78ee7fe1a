// Tables whose cells are cut at a tab, a pipe, a semicolon or a comma: the blocks of lines
// that form them, and the reading of one table (its header rows, its person and labelled
// columns, its label/value rows) into assembler calls and column records.
//
// Thread rule: runs on the caller's thread; reads the profile and the run's memo.
#pragma once

#include <span>
#include <vector>

#include "motor/reglas/personas/maqueta.h"
#include "motor/texto/plegado.h"

namespace motor {

// The tables of the lines, in text order.
// `llena_desde`, when given, holds for each line and one past the last the first line from it
// on that holds a byte: a run of empty lines is then stepped over at once.
std::vector<TablaDelimitada> buscar_tablas_delimitadas(std::string_view texto,
                                                       const std::vector<TramoDePalabra>& lineas,
                                                       std::span<const size_t> llena_desde = {});

// Reads one table: assembler calls for its name cells, its columns and regions recorded.
void detectar_nombres_en_tabla(const LecturaDeMaqueta& m, const TablaDelimitada& tabla);
// The same for every table of the lines, in text order, as `buscar_tablas_delimitadas` finds
// them with `m.llena_desde`.
void detectar_nombres_en_las_tablas(const LecturaDeMaqueta& m, const std::vector<TramoDePalabra>& lineas);

// Whether a trimmed cell is an e-mail address, an IBAN whose check holds, or a telephone number.
bool es_celda_tipada(std::string_view celda);

}  // namespace motor
