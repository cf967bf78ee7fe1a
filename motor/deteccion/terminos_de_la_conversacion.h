// Terms of a term context found in a text, and the widening of a found name over the
// capitalised words around it. The detection run's stage of conversation terms
// (`anadir_terminos_de_la_conversacion`, etapas.h) is built from these; the document-level
// passes search their own term contexts and widen their own name occurrences with them.
//
// REQUIRES: texts are valid UTF-8; spans lie inside the text on character boundaries.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/comun/hash.h"
#include "motor/deteccion/deteccion.h"
#include "motor/texto/tabla_de_terminos.h"
#include "motor/nucleo/tramo.h"
#include "motor/reglas/reconocedores/palabras_de_nombre_propio.h"

namespace motor {

// Appends a span of `codigo` (confidence 1) for each longest match of a term of
// `terminos`, left to right, the search going on after each match. A term's words must
// equal the text's folded words; its last word may also stand with a possessive 's or ’s
// (the span ends before it), and, for a term of several words, with a plural s.
void buscar_terminos_de_la_conversacion(const ContextoDeTerminos& terminos, std::string_view texto,
                                        std::vector<Tramo>& tramos, uint8_t codigo);

// The same search for a caller that keeps only the matches none of whose bytes `cubierto`
// marks (one byte a text byte, not 0 where covered): the spans it appends are those the search
// above appends, or none when no word that starts on a free byte is the first word of a term,
// where the caller would keep none of them.
void buscar_terminos_en_lo_libre(const ContextoDeTerminos& terminos, std::string_view texto,
                                 std::span<const uint8_t> cubierto, std::vector<Tramo>& tramos, uint8_t codigo);

// `buscar_terminos_en_lo_libre` for the terms `textos` make when prepared word by word
// (`preparar_terminos_por_palabras`) into a context of `claves`. When every text is short
// ASCII, whose first word is cut as the preparation cuts it, the terms are prepared only when
// some word that starts on a free byte folds to one of their first words: in a text whose
// names all stand in spans already, none is.
void buscar_textos_en_lo_libre(std::span<const std::string> textos, ClavesDeHash claves, std::string_view texto,
                               std::span<const uint8_t> cubierto, std::vector<Tramo>& tramos, uint8_t codigo);

// The ranges of a list of spans, sorted by start with the furthest end reached by each
// prefix, so that an overlap test is one bisection. Empty spans overlap nothing.
class RangosPrevios {
 public:
  explicit RangosPrevios(std::span<const Tramo> tramos);

  // Whether [inicio, fin) overlaps one of the ranges.
  bool solapa_con_tramos_previos(uint64_t inicio, uint64_t fin) const noexcept;

 private:
  std::vector<RangoDeBytes> rangos_;
  std::vector<uint64_t> fines_maximos_;
};

// Removes, from the spans at `primero` on, those whose folded text (`plegar_a_palabras`)
// is in `nombres_de_sesion` and that overlap one of `previos`; the others keep their order.
void descartar_nombres_de_sesion_solapados(std::vector<Tramo>& tramos, size_t primero,
                                           const ConjuntoConClave<std::string>& nombres_de_sesion,
                                           std::string_view texto, const RangosPrevios& previos);

// Whether [inicio, fin) has on each side a byte no neighbouring word is read over (the
// text's edge, or an ASCII byte other than the space): `ampliar_con_palabras_vecinas` leaves
// such a range as it is, with nothing asked of the previous spans.
bool sin_palabras_vecinas(std::string_view texto, uint64_t inicio, uint64_t fin) noexcept;

// [inicio, fin) widened over at most three neighbouring words of a name, each one space
// away: leftwards first over name candidates that are no ambiguous first word, no common
// word capitalised at a clause start and no stop word, then rightwards over name
// candidates; never over a word that overlaps one of `previos`.
RangoDeBytes ampliar_con_palabras_vecinas(std::string_view texto, uint64_t inicio, uint64_t fin,
                                          const RangosPrevios& previos, const MapasDePalabras& mapas);

}  // namespace motor
