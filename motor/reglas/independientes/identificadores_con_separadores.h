// The scan for identifiers written with separators of their own that the cross-category
// passes run over a whole text: house codes with a capital prefix near dates and amounts
// (FAC-2019-001, ABC-12-2019), columns of reference numbers and comma lists of numbers,
// the company names of a coded register (ORG-0002 ACME IBERICA SL), numbers introduced by a
// word (a surface in m², an invoice number, a labelled line), codes with a year, codes of
// capitals and digit groups, and numbers cut by a soft hyphen. No single shape gives them
// away; the layout around them does, so the text is cut once into lines and white-space
// tokens that every step shares. The rule orchestrator calls it once per text; it only
// appends spans (category 233, confidence 1; 237 for register names).
//
// Thread rule: no state; any thread may call.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"

namespace motor {

class SaltosDeLinea;

// Appends the identifiers found in `texto` to `tramos`. `saltos`, when given, indexes the
// line feeds of `texto`: a caller that has them spares the cut into lines finding them again.
void detectar_identificadores_con_separadores(std::string_view texto, std::vector<Tramo>& tramos,
                                              const SaltosDeLinea* saltos = nullptr);

// The text without its trailing ",", ".", ")", ":", ";", en and em dashes.
std::string_view sin_cola(std::string_view texto) noexcept;

// Three pieces apart by "/" or "-": a day of 1-2 digits, a month of 1-2 digits or three
// letters, a year of 2 or 4 digits ("3/11/2019", "03-NOV-19").
bool parece_fecha_con_separadores(std::string_view texto) noexcept;

// Whether a table cell is a reference number: 5 to 8 digits (3 to 8 with
// `con_guion_suelto`, when the row holds a bare "-"), or 2-3 digit pieces apart by "-" or
// "/", the first of 3 to 6 digits, that are no date. Trailing commas are dropped.
bool parece_celda_de_referencia(std::string_view texto, bool con_guion_suelto) noexcept;

// The up to `n` white-space words that end at or before `posicion`, nearest first, as
// [inicio, fin) ranges (they may come from earlier lines).
struct RangoDeTexto {
  size_t inicio = 0;
  size_t fin = 0;
};
std::vector<RangoDeTexto> palabras_antes_de(std::string_view texto, size_t posicion, size_t n);

}  // namespace motor
