// Whether a word is too common to be a name: the tests that sum up the common-word list,
// the common-word fingerprint tables, the lexicon and the exclusion set for the recognisers
// that judge a capitalised run. The single-table tests (`es_palabra_comun`,
// `es_palabra_comun_indexada`), the case tests and `plegar_texto_simple` live in the text
// toolbox (predicados_de_palabras.h, palabras_comunes.h).
#pragma once

#include <string_view>

namespace motor {

// Whether the word is a common word: its short fold in the common-word list, or its
// fingerprint in either common-word table.
bool es_palabra_corriente(std::string_view palabra) noexcept;

// Whether the word is a known word (`es_palabra_conocida`) or its word fold, trimmed, is in
// the exclusion set.
bool es_palabra_conocida_o_excluida(std::string_view palabra) noexcept;

}  // namespace motor
