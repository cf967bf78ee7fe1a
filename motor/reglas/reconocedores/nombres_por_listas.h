// People's names found by looking capitalised words up in the built-in name tables: a word
// that opens a name on its own (a given name), or two surnames in a row, opens a candidate;
// the name then takes in the following name words, particles and, after a label, up to two
// words no table holds. Labels, context words, roman numerals and firm words before or after
// the run reject it. The names-and-addresses stage calls it once per text.
//
// Thread rule: pure over the constant tables and lists; the caller's forgotten-value list
// is only read.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/llamada.h"
#include "motor/nucleo/tramo.h"
#include "motor/texto/plegado.h"

namespace motor {

// Appends a person span (medium confidence) for every name it accepts that overlaps neither
// a span of `tramos` nor a range of `ocupados` and holds no value of `lista` (none: nothing
// is forgotten).
void detectar_nombres_por_listas(std::string_view texto, std::span<const Tramo> tramos,
                                 std::span<const RangoDeBytes> ocupados, const ListaActual* lista,
                                 std::vector<Tramo>& salida);

// I to XIII in capitals: a regnal or ordinal number after a name.
bool es_numero_romano(std::string_view palabra) noexcept;

// A hyphen join between two surnames, also one broken at the end of a line.
bool es_union_de_apellidos(std::string_view hueco) noexcept;

}  // namespace motor
