// The header of a table cell. Identifiers often arrive as a column of a pasted table or of
// a delimited text (tab, "|", ";" or "," separated) whose meaning only its header line
// gives. When a candidate fills a whole cell, the rules ask for the header field of its
// column and accept the value when that header names the identifier.
//
// Both routines answer a slice of the text (not trimmed); callers fold it and look it up in
// a list of their own. Offsets are bytes into the text.
//
// Thread rule: the free routines are pure, any thread may call them; an
// `EncabezadosDeLaTabla` belongs to the one run that made it.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/texto/saltos_de_linea.h"

namespace motor {

// The header field of the column of [inicio, fin) when the range fills one cell: after
// stepping over spaces on both sides, a tab, line feed, ",", ";" or "|" (or the start of the
// text) must stand before it, and a tab, line feed, carriage return, ",", ";" or "|" (or the
// end of the text) after it. A candidate sharing its cell with other words has none.
std::optional<std::string_view> encabezado_de_la_celda(std::string_view texto, size_t inicio, size_t fin);

// The field of the header line of the block that holds offset `p`, in the same column: the
// separator is the first of tab, "|", ";", "," found on p's line; the block runs up over at
// most 64 lines holding that separator (and, for ";" and ",", as many of them), passing
// over ruler lines of "-", "+", ":", "|", spaces and tabs; its top line is the header.
std::optional<std::string_view> encabezado_de_la_columna(std::string_view texto, size_t p);

// One line of cells read once: its separator, where the separator stands on it and in the
// header line above, so that the column of every offset of the line is a binary search.
struct LineaDeCeldas {
  LineaDeCeldas(std::string_view texto, size_t desde, size_t hasta);
  // The header field of the column that holds offset `p` of this line.
  std::optional<std::string_view> campo(size_t p) const;

  size_t desde = 0;
  std::string_view linea;                    // carriage returns at its end dropped
  char separador = 0;                        // 0: no cells
  std::vector<size_t> separadores;           // offsets in `linea`
  std::optional<std::string_view> cabecera;  // the header line
  std::vector<size_t> de_la_cabecera;        // separator offsets in `cabecera`
};

// `encabezado_de_la_celda` for the many candidates of one text: the line feeds are found
// once, and the line of the cell last asked about is kept, so candidates asked in text
// order cost each line of cells once.
class EncabezadosDeLaTabla {
 public:
  explicit EncabezadosDeLaTabla(std::string_view texto);
  std::optional<std::string_view> de_la_celda(size_t inicio, size_t fin);

 private:
  std::string_view texto_;
  std::optional<SaltosDeLinea> saltos_;
  std::optional<LineaDeCeldas> linea_;
};

// The run's own `EncabezadosDeLaTabla`, made on first use: the per-word recognisers that
// ask for the header of a candidate's cell share it, so a long line of cells is read once.
EncabezadosDeLaTabla& encabezados_de_la_pasada(const PasadaDeLasReglas& p);

}  // namespace motor
