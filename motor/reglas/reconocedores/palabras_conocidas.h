// Yes-or-no tests on one word that the name and organisation recognisers ask before they let
// a capitalised word into a span: is it an ordinary word of the lexicon, a legal form, an
// excluded word or word pair, and, summing most of these up, a free word that no list of
// ordinary words holds.
//
// Every test takes the word as UTF-8 bytes and folds it, where it folds, into a stack
// buffer: nothing is allocated for an ordinary word.
//
// Thread rule: the lists and tables are constant, and the folded copies are made once per
// process; only the small word memo of `es_palabra_conocida` belongs to the calling thread,
// and the detection wipes it (`olvidar_palabras_conocidas`) before it returns.
#pragma once

#include <span>
#include <string_view>

namespace motor {

// Whether the word folds to a-z only, at most 24 letters, and one of the four lexicon lists
// holds it, or it is a long compound or derived word by its ending.
bool es_palabra_conocida(std::string_view palabra) noexcept;

// Wipes this thread's memo of the words last asked, so that no word of a text outlives the
// call that read it.
void olvidar_palabras_conocidas() noexcept;

// Wipes the memo when it leaves its scope, however the scope is left.
struct OlvidoDePalabrasConocidas {
  OlvidoDePalabrasConocidas() = default;
  OlvidoDePalabrasConocidas(const OlvidoDePalabrasConocidas&) = delete;
  OlvidoDePalabrasConocidas& operator=(const OlvidoDePalabrasConocidas&) = delete;
  ~OlvidoDePalabrasConocidas() { olvidar_palabras_conocidas(); }
};

// Whether the word (already folded by the caller) has more than 10 bytes and ends, after at
// least 4 bytes of its own, with a listed ending of ordinary compound and derived words.
bool tiene_terminacion_de_compuesto(std::string_view plegada) noexcept;

// Whether the word's ASCII letters (everything else dropped, at most 15), read without
// case, are one of the legal-form words: S.L., S.A.U., Inc., LTD, S. Coop., Incorporated.
bool es_forma_juridica(std::string_view palabra) noexcept;

// Whether one of the words, or two neighbouring words joined by one space, is in the
// exclusion set; the words are taken as given (the caller chooses their case).
bool lista_excluida_contiene(std::span<const std::string_view> palabras) noexcept;

// Whether the word, without its trailing full stops, is in one of the two word-folded lists
// of the Italian pass.
bool en_listas_plegadas_sin_puntos(std::string_view palabra) noexcept;

// Whether no list of ordinary words holds the word: not a short word, not common by
// fingerprint, not known, not in the folded lists of the language passes, no legal form,
// not excluded.
bool es_palabra_libre(std::string_view palabra) noexcept;

}  // namespace motor
