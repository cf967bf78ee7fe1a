// Values and table columns the user covers by hand: the searches that find them in a text
// and the rule by which their spans take the place of what the rules found there.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "motor/deteccion/deteccion.h"

namespace motor {

// One folded character of a text, over the bytes of the source character it comes from.
// A run of white space is one space; a mark folds to nothing and widens the entries before it.
struct CaracterPlegadoConPosicion {
  uint64_t inicio = 0;
  uint64_t fin = 0;
  char32_t caracter = 0;
  bool primero = false;     // the first folded character of its source character
  bool de_palabra = false;  // a letter or a digit, of any script
};

std::vector<CaracterPlegadoConPosicion> texto_plegado_con_posiciones(std::string_view texto);
// The same entries for a piece of a text that starts at byte `desde` of it, appended: the
// entries of a text cut where no white-space run or mark crosses the cut are those of its
// pieces. The offsets are the text's.
void anadir_plegado_con_posiciones(std::string_view pieza, uint64_t desde, std::vector<CaracterPlegadoConPosicion>& r);

// Every occurrence of `valor` in the text, accents and case aside, that starts and ends on a
// source-character boundary and does not cut a word. `plegado` is the text's folded form.
std::vector<RangoDeBytes> buscar_valor_plegado(std::string_view texto, const std::vector<CaracterPlegadoConPosicion>& plegado,
                                               std::string_view valor);

// Covers [inicio, fin) with a hand span of the kind (a column kind index, 0-6) unless the
// spans there already cover it without a gap; the spans it touches are swallowed. `tramos` is
// sorted by start and stays so; `rangos` keeps no overlaps.
void anadir_tramo_a_mano(std::vector<Tramo>& tramos, std::vector<RangoDeBytes>& rangos, uint64_t inicio, uint64_t fin,
                         uint8_t tipo);

// Covers every occurrence in turn, each as `anadir_tramo_a_mano` on the lists the one before
// left, in one sweep over the spans. The occurrences are in text order, each ending at or
// before the next one starts, and (when more than one) none is empty.
void anadir_tramos_a_mano(std::vector<Tramo>& tramos, std::vector<RangoDeBytes>& rangos,
                          std::span<const RangoDeBytes> ocurrencias, uint8_t tipo);

// The non-empty cells (trimmed) of column `columna` in the tab-separated rows under header
// line `linea`, up to the first row that does not match the header's shape.
std::vector<RangoDeBytes> celdas_de_la_columna(std::string_view texto, uint64_t linea, uint64_t columna);

}  // namespace motor
