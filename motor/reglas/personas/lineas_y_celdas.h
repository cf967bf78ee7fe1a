// The splits the layout name pass stands on: a line's field separator, a row cut into
// cells, the separator rows of a Markdown table skipped, the usual cell count of a table,
// and a line cut into the segments of a column-aligned layout; with the table records the
// pass hands back to the orchestrator.
//
// Thread rule: pure functions of the text and the ranges given; any thread may call.
// REQUIRES: every range lies inside the text on character boundaries.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/listas_de_nombres.h"
#include "motor/nucleo/tramo.h"
#include "motor/texto/plegado.h"

namespace motor {

// Rows cut at one separator character, with the strength of the block's first line.
struct TablaDelimitada {
  std::vector<RangoDeBytes> filas;
  uint8_t fuerza = 0;  // 0 strong, 1 weak
  char separador = '\t';
};

// A piece of a line between runs of two or more white-space characters, with the
// character columns it covers counted from the start of its text line.
struct SegmentoDeLinea {
  uint64_t inicio = 0;
  uint64_t fin = 0;
  uint64_t columna_inicio = 0;
  uint64_t columna_fin = 0;
};

struct SeparadorDeLinea {
  char caracter = 0;
  uint8_t fuerza = 2;  // 0 strong, 1 weak, 2 none
};

// One row's cells, a view into the list that holds them.
using CeldasDeFila = std::span<const RangoDeBytes>;

// The cells of a table's rows in one list, each row a view into it: a table of thousands of
// rows costs two allocations, not one per row. Moved, the views stay good; never copied.
struct CeldasDeLasFilas {
  CeldasDeLasFilas() = default;
  CeldasDeLasFilas(CeldasDeLasFilas&&) noexcept = default;
  CeldasDeLasFilas& operator=(CeldasDeLasFilas&&) noexcept = default;
  CeldasDeLasFilas(const CeldasDeLasFilas&) = delete;
  CeldasDeLasFilas& operator=(const CeldasDeLasFilas&) = delete;

  std::vector<RangoDeBytes> celdas;
  std::vector<CeldasDeFila> filas;
};

// The cells of the text's lines that hold a tab, each line cut at every tab as
// `celdas_de_la_fila` cuts it, in text order: the names stage cuts such a line once, for the
// records it reads and for the tables whose rows the line makes.
struct CeldasDeLasLineasConTabulador {
  struct Linea {
    uint64_t inicio = 0;
    uint64_t fin = 0;
    size_t desde = 0;  // where its cells start in `celdas`
  };
  std::vector<Linea> lineas;  // by start, ascending
  std::vector<RangoDeBytes> celdas;
  // By layout line, 1 where `montaje::linea_sin_hueco` holds, as the records pass told it for
  // every line: the table passes take it instead of reading each line for a wide gap again.
  // Empty when not told.
  std::vector<uint8_t> sin_hueco;

  // Where the line texto[inicio, fin) stands in `lineas`, or lineas.size() when it is none cut
  // here. `pista` is looked at first: the rows of a table are lines that follow each other.
  size_t en(uint64_t inicio, uint64_t fin, size_t pista) const noexcept {
    const size_t k = pista < lineas.size() && lineas[pista].inicio == inicio ? pista : primera_desde(inicio);
    return k < lineas.size() && lineas[k].inicio == inicio && lineas[k].fin == fin ? k : lineas.size();
  }
  // The first line that starts at `inicio` or after it, by bisection.
  size_t primera_desde(uint64_t inicio) const noexcept;
  CeldasDeFila de(size_t k) const noexcept {
    const size_t hasta = k + 1 < lineas.size() ? lineas[k + 1].desde : celdas.size();
    return CeldasDeFila(celdas).subspan(lineas[k].desde, hasta - lineas[k].desde);
  }
};

// The text's lines as `partir_en_lineas` cuts them: each trimmed at both ends of tab, line
// feed, form feed, carriage return, space and the wider spaces, a blank line an empty span at
// its end. An empty line is told from its first byte, without a search: the layout passes
// read every line, and a text may be made of empty lines.
std::vector<TramoDePalabra> lineas_de_la_maqueta(std::string_view texto);

// How many words the text holds, white space (White_Space) between them.
size_t contar_palabras_entre_blancos(std::string_view texto) noexcept;

// Calls f(word) for each word between white space, in order, while f answers true.
template <typename F>
void recorrer_palabras_entre_blancos(std::string_view t, F&& f);

// The first of tab (1), '|' (2, strong), '|' (1, weak), ';' (1), ',' (1) the range holds at
// least that many times. An empty range, of which a text may be made, is told without a call.
SeparadorDeLinea separador_de_la_linea_llena(std::string_view texto, uint64_t inicio, uint64_t fin) noexcept;
inline SeparadorDeLinea separador_de_la_linea(std::string_view texto, uint64_t inicio, uint64_t fin) noexcept {
  return inicio == fin ? SeparadorDeLinea{} : separador_de_la_linea_llena(texto, inicio, fin);
}

// The range cut at every separator, each piece trimmed of white space; with '|', at most one
// empty outer piece at each end is dropped.
std::vector<RangoDeBytes> celdas_de_la_fila(std::string_view texto, uint64_t inicio, uint64_t fin, char separador);
// The same cells into `celdas`, emptied first: a caller that cuts row after row keeps one list.
void celdas_de_la_fila(std::string_view texto, uint64_t inicio, uint64_t fin, char separador,
                       std::vector<RangoDeBytes>& celdas);

// How many cells `celdas_de_la_fila` would give, without cutting them.
size_t cuantas_celdas(std::string_view texto, uint64_t inicio, uint64_t fin, char separador) noexcept;

// Whether cut cells make a separator row: some cell, every cell non-empty and only spaces,
// '-' and ':'.
bool es_fila_separadora(std::string_view texto, const CeldasDeFila& celdas) noexcept;

// The cells of every row that is no separator row, in order. A row cut at tabs that is a line
// of `cortadas` takes that line's cells.
CeldasDeLasFilas celdas_de_las_filas(std::string_view texto, const std::vector<RangoDeBytes>& filas, char separador,
                                     const CeldasDeLasLineasConTabulador* cortadas = nullptr);

// The cell count most rows have; on a tie, that of the earliest row; 0 for no rows.
size_t ancho_mas_frecuente(const std::vector<CeldasDeFila>& filas);

// How many rows (separator rows skipped) have the most frequent count, when it is 2 or more.
size_t filas_con_el_ancho_comun(std::string_view texto, const std::vector<RangoDeBytes>& filas, char separador);

// Whether texto[inicio, fin) holds two white-space characters in a row between two others:
// only such a line has two segments. Cheaper than cutting the segments. Those four bytes at
// least are told without a call: most lines of a text of short lines are let go by them.
bool tiene_hueco_ancho_en_cuatro_o_mas(std::string_view texto, uint64_t inicio, uint64_t fin) noexcept;
inline bool tiene_hueco_ancho(std::string_view texto, uint64_t inicio, uint64_t fin) noexcept {
  return fin - inicio >= 4 && tiene_hueco_ancho_en_cuatro_o_mas(texto, inicio, fin);
}

// The segments of texto[inicio, fin): a single blank stays inside a segment, two or more part them.
std::vector<SegmentoDeLinea> segmentos_de_la_linea(std::string_view texto, uint64_t inicio, uint64_t fin);

// ---- Template definitions ----

bool es_blanco_de_palabra(std::string_view t, size_t p, size_t* sig) noexcept;

template <typename F>
void recorrer_palabras_entre_blancos(std::string_view t, F&& f) {
  for (size_t p = 0; p < t.size();) {
    size_t sig;
    if (es_blanco_de_palabra(t, p, &sig)) {
      p = sig;
      continue;
    }
    size_t fin = p;
    while (fin < t.size() && !es_blanco_de_palabra(t, fin, &sig)) fin = sig;
    if (!f(t.substr(p, fin - p))) return;
    p = fin;
  }
}

}  // namespace motor
