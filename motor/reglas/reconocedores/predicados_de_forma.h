// Whether a word is too common to be a name: the tests that sum up the common-word list,
// the common-word fingerprint tables, the lexicon and the exclusion set for the recognisers
// that judge a capitalised run. The single-table tests (`es_palabra_comun`,
// `es_palabra_comun_indexada`), the case tests and `plegar_texto_simple` live in the text
// toolbox (predicados_de_palabras.h, palabras_comunes.h).
#pragma once

#include <algorithm>
#include <span>
#include <string_view>
#include <vector>

#include "motor/datos/codigos_de_categoria.h"
#include "motor/nucleo/tramo.h"

namespace motor {

// Whether the word is a common word: its short fold in the common-word list, or its
// fingerprint in either common-word table.
bool es_palabra_corriente(std::string_view palabra) noexcept;

// Whether the word is a known word (`es_palabra_conocida`) or its word fold, trimmed, is in
// the exclusion set.
bool es_palabra_conocida_o_excluida(std::string_view palabra) noexcept;

// Adds a person span for [inicio, fin) when the place is free: no span of `previos` or of
// `nuevos` overlaps it, other than person spans wholly inside it (which the new span
// replaces in `nuevos`), and `excluida` (the pass's test against the strings of the current
// call's list) refuses the range's text. Nothing is done otherwise.
template <typename Excluida>
void anadir_persona_si_libre(std::string_view texto, std::span<const Tramo> previos, uint64_t inicio, uint64_t fin,
                             std::vector<Tramo>& nuevos, Excluida&& excluida) {
  const auto choca = [&](const Tramo& t) {
    const bool se_solapan = t.inicio < fin && inicio < t.fin;
    const bool persona_dentro = t.categoria == categoria::kPersona && t.inicio >= inicio && t.fin <= fin;
    return se_solapan && !persona_dentro;
  };
  if (std::any_of(previos.begin(), previos.end(), choca) || std::any_of(nuevos.begin(), nuevos.end(), choca)) return;
  if (excluida(texto.substr(inicio, fin - inicio))) return;
  std::erase_if(nuevos, [&](const Tramo& t) {
    return t.categoria == categoria::kPersona && t.inicio >= inicio && t.fin <= fin;
  });
  nuevos.push_back(Tramo{inicio, fin, categoria::kPersona, 1, 0});
}

}  // namespace motor
