// Small word predicates shared by the passes that judge one word at a time: whether a
// word is made of letters, how it is capitalised, whether it is a legal form or a known
// word, and the folded lookups in veiled lists. Also the two neighbours of a position
// that stand exactly one space away, which name widening walks word by word.
//
// `es_palabra_conocida` is answered from the built-in common words for now; the engine's
// lexicon of known words will answer it through this same function.
//
// Every predicate is a pure function of its arguments and the constant built-in lists.
// REQUIRES: every text handed in is valid UTF-8; offsets lie on character boundaries.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "motor/texto/plegado.h"
#include "motor/texto/velo.h"

namespace motor {

// ---- Letters and case ----

// A non-empty word of letters, apostrophes (' and U+2019), hyphens (- and U+2010) and
// combining marks that neither begins nor ends with an apostrophe or a hyphen.
bool es_palabra_de_letras(std::string_view palabra) noexcept;

// Whether the first character that is no combining mark is an upper-case letter.
bool empieza_por_mayuscula(std::string_view texto) noexcept;

// Whether the text holds a character other than combining marks and every such character
// is an upper-case letter.
bool todo_en_mayusculas(std::string_view texto) noexcept;

// One capitalised word: an upper-case letter, then lower-case letters and combining
// marks, with apostrophes, hyphens and middle dots allowed; no digit; at least two
// characters, marks not counted.
bool es_palabra_capitalizada(std::string_view palabra) noexcept;

// ---- Folded lookups ----

// A-Z lowered, the Latin-1 accented letters to their base letter; every other character,
// combining marks included, as it is.
std::string plegar_texto_simple(std::string_view texto);

// Whether `texto`, folded as `plegar_texto_simple` folds it and without its combining
// marks, is an entry of the list.
bool buscar_plegado_en_lista_velada(const ListaVelada& lista, std::string_view texto) noexcept;

// Lists that are always asked together, as one record.
struct RegistroDeListasVeladas {
  std::span<const ListaVelada* const> listas;
};

// Whether the folded text is an entry of any list of the record.
bool buscar_plegado_en_lista_velada_de_registro(const RegistroDeListasVeladas& registro, std::string_view texto) noexcept;

// ---- Words of a kind ----

// Whether the word's ASCII letters (dots and every other character dropped, at most 15
// letters), lowered, are a legal-form word of the built-in lists.
bool es_forma_juridica(std::string_view palabra) noexcept;

// Whether the folded word is a known word of the language rather than a name.
bool es_palabra_conocida(std::string_view palabra) noexcept;

// ---- Neighbours one space away ----

// The word that ends exactly one space character (of any width, not a tab or a line
// break) before `posicion`: a run of letters, digits and marks, with inner apostrophes,
// hyphens and middle dots. None when no such space, or a second space, stands there.
std::optional<TramoDePalabra> palabra_anterior(std::string_view texto, size_t posicion) noexcept;

// The word that starts exactly one space character after `posicion`, as above.
std::optional<TramoDePalabra> avanzar_espacios(std::string_view texto, size_t posicion) noexcept;

// Bytes of the space of any width that starts at `posicion` (U+0020, U+00A0,
// U+2000-U+200A, U+202F, U+205F, U+3000), or 0.
size_t largo_de_espacio(std::string_view texto, size_t posicion) noexcept;

}  // namespace motor
