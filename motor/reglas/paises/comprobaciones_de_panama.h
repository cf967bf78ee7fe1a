// The Panamanian identity number (cédula): province-volume-entry, with no check digit. A bare
// 8-123-456 is just as plausibly a reference, a date or a code, so the rules take it only
// with support: a label, the country's context, or a column of a pasted table in which
// several rows hold values of the same shape. This unit reads the shape and answers the
// table questions; the rules decide what support is enough.
//
// Offsets are bytes into UTF-8 text, ranges [inicio, fin).
//
// Thread rule: pure functions over constant built-in tables; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/texto/plegado.h"
#include "motor/texto/saltos_de_linea.h"

namespace motor::paises {

// How a cédula is written.
inline constexpr uint8_t kCedulaSimple = 0;   // province 1-13 without a leading zero
inline constexpr uint8_t kCedulaConLetras = 1;  // suffix PI, AV or SB, or province E, N, PE or EE
inline constexpr uint8_t kNoEsCedula = 2;

// Three parts joined by "-": the province, a volume of 1 to 4 digits and an entry of 1 to 6.
uint8_t leer_cedula_panamena(std::string_view candidato) noexcept;

// Whether the line holds at least three tabs and its cell `k` (counting tabs; cell 0 starts
// the line), trimmed, is a cédula that does not read as a date d-m-yyyy.
bool celda_de_cedula(size_t k, std::string_view linea) noexcept;

// A column of cédulas around a candidate: its index and the other lines, among the 8 above
// (nearest first) and then the 8 below, whose cell in that column is a cédula too, as
// ranges of the text without a final carriage return.
struct ColumnaDeCedulas {
  size_t columna = 0;
  std::vector<std::pair<size_t, size_t>> lineas;
  // For each of `lineas`, the tabs of the text before its start and before its end: the
  // search found them, so a rule reading the cells of those lines needs no count of its own.
  std::vector<std::pair<size_t, size_t>> tabuladores;
  // The candidate's own line, without a final carriage return, and the tabs of the text
  // before its start and before its end, as the search found them.
  size_t inicio_propio = 0, fin_propio = 0;
  size_t tabs_al_inicio = 0, tabs_al_final = 0;
  // Kept by the search into a record (the last form below): the line number of each of
  // `lineas`, and the number of the candidate's own line when the search read every nearby
  // line of a candidate on one line with the kept cells and counts (SIZE_MAX otherwise). A
  // record asked about the row on the next line, in the same column, is made from the one
  // before: the lines leaving reach are dropped and only the two coming in are read.
  std::vector<size_t> numeros;
  size_t numero_propio = SIZE_MAX;
};

// The column when the candidate's own cell passes `celda_de_cedula` and at least two of the
// nearby lines do; nothing otherwise. The rules pass the run's indexes of the text's line
// feeds and tabs; the short form indexes the text itself, for a caller with one question.
std::optional<ColumnaDeCedulas> columna_de_cedulas(std::string_view texto, size_t inicio, size_t fin,
                                                   const SaltosDeLinea& lineas, const SaltosDeLinea& tabuladores);
// The same for a caller that asks about many rows of one text: `vistas` keeps, for the
// cells of the nearby lines, whether each holds a cédula (0: not asked yet, 1: no, 2: yes),
// so that a long column reads each cell once rather than once for every row around it. A
// cell after a tab is numbered by that tab, a line's first cell by the line's first tab
// plus the text's tabs; it is sized on first use and must stay with this text and index.
std::optional<ColumnaDeCedulas> columna_de_cedulas(std::string_view texto, size_t inicio, size_t fin,
                                                   const SaltosDeLinea& lineas, const SaltosDeLinea& tabuladores,
                                                   std::vector<uint8_t>& vistas);
// The same with `tabs_por_linea`, the tabs of the text before each line's start, counted on
// first use for the whole text (empty until then; it too must stay with this text): each
// row then reads its neighbours' counts instead of searching the tab index for them.
std::optional<ColumnaDeCedulas> columna_de_cedulas(std::string_view texto, size_t inicio, size_t fin,
                                                   const SaltosDeLinea& lineas, const SaltosDeLinea& tabuladores,
                                                   std::vector<uint8_t>& vistas, std::vector<size_t>& tabs_por_linea);
// The same into `columna`, whose vectors are cleared and refilled in place, for a caller that
// asks about every row of a long column and keeps one record for all of them: its other
// fields are unspecified when the answer is no. The record must have been filled by this
// form for the same text and indexes, or have `numero_propio` SIZE_MAX.
bool columna_de_cedulas(std::string_view texto, size_t inicio, size_t fin, const SaltosDeLinea& lineas,
                        const SaltosDeLinea& tabuladores, std::vector<uint8_t>& vistas,
                        std::vector<size_t>& tabs_por_linea, ColumnaDeCedulas& columna);
std::optional<ColumnaDeCedulas> columna_de_cedulas(std::string_view texto, size_t inicio, size_t fin);

// Calls `cada(inicio, fin)` for every maximal run of characters that are no white space
// (Unicode White_Space), as `por_trozos_sin_blancos` does; an ASCII byte is told by its
// value, only the others are decoded. Table cells are read many times over, row by row.
template <typename Cada>
void por_trozos_de_la_celda(std::string_view texto, Cada&& cada) {
  size_t inicio = 0;
  bool dentro = false;
  for (size_t p = 0; p < texto.size();) {
    const auto b = static_cast<unsigned char>(texto[p]);
    bool blanco;
    size_t sig = p + 1;
    if (b < 0x80)
      blanco = es_espacio(b);
    else
      blanco = es_espacio(leer_caracter(texto, p, &sig));
    if (blanco && dentro) cada(inicio, p);
    if (!blanco && !dentro) inicio = p;
    dentro = !blanco;
    p = sig;
  }
  if (dentro) cada(inicio, texto.size());
}

// Whether a cell reads as a person's name: 1 to 4 words, the first of at least two
// characters and a known given name or surname, every word (trailing dots dropped) starting
// with a capital and made only of letters, apostrophes and hyphens. Lets the rules see
// whether the table next to a column of cédulas holds people.
bool parece_nombre_de_persona(std::string_view celda);

}  // namespace motor::paises
