// The search for the terms of the user's imported client lists in a text: every
// occurrence, in any case, accents, spacing or connector between words, merged into the
// span list of the names-and-addresses pass. The lists come as their term index
// (motor/nucleo/indice_de_terminos.h), which holds fingerprints only: a word start is
// hashed for at most four characters and dropped unless the filter knows that beginning,
// and only then does the matcher walk the words after it.
//
// The user's vocabulary (ODC1) is not searched here: its terms are kept as text in the
// profile's term context and laid over the rules' spans by the identifier recognition.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"

namespace motor {

struct Conversacion;
struct IndiceDeTerminos;

// What the matcher found from one word start: the end of the longest listed value and its
// kind byte.
struct CoincidenciaImportada {
  bool hallada = false;
  uint64_t fin = 0;
  uint8_t clase = 0;
};

// Answers whether some hit of a category that is not switched off was found (whether or
// not the merge changed the list). Nothing to do, and false, without a loaded term index.
// Hits take the category and confidence of their kind; an active hit (one the profile
// suggests or cleans) widens over the spans it overlaps, an inactive one only goes where no
// active span lies. The list comes back sorted by start, then end, when the pass changed it.
bool buscar_terminos_importados(const Conversacion& conversacion, std::string_view texto,
                                std::vector<Tramo>& tramos);

// Hashes the word at `inicio` onto `hash` and records in `mejor` the listed values that end
// with it (its plural too, when the value's kind allows), then walks on into the next word
// while `profundidad` stays below the index's most words: over a space when some value goes
// on across one, without one over a connector, an "@", or a gap between a digit and a
// letter. Each call takes one from `presupuesto` and none is made once it is spent.
void casar_termino(const IndiceDeTerminos& indice, std::string_view texto, uint64_t hash, size_t inicio,
                   uint64_t profundidad, uint32_t& presupuesto, CoincidenciaImportada& mejor);

// Whether two words split by a space may be read as one (a code in two pieces): both have
// at least two characters. `actual` and `siguiente` are the words' texts.
bool admite_union_sin_espacio(std::string_view actual, std::string_view siguiente) noexcept;

}  // namespace motor
