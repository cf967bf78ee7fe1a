// Word tests the person-name recognisers share: whether a word is a person-name word of the
// name tables, whether a word may join a name as a free surname, where a word ends before
// punctuation, whether the text after a word goes on with its phrase, and whether a token
// reads as a surname in a reference.
//
// Thread rule: pure functions over the constant built-in tables and lists; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "motor/texto/huellas.h"

namespace motor {

// Exactly one upper-case letter (A-Z or Unicode Uppercase from U+00C0): an initial.
bool es_mayuscula_sola(std::string_view palabra) noexcept;

// Only small letters (combining marks passed over), and at least one character.
bool solo_minusculas(std::string_view palabra) noexcept;

// Whether the word is in the table of names that open a name, else whether it is in the
// table of surnames that open a name in pairs.
bool es_palabra_de_nombre_propio(std::string_view palabra) noexcept;
// The same from the word's `huella32_de_palabra`, the one fingerprint both tables are
// searched by.
bool es_huella_de_nombre_propio(uint32_t huella) noexcept;
// Each of the two tables apart, by the same fingerprint: what `buscar_huella_de_palabra`
// answers of the word in `datos::huellas_de_nombres_que_abren` and in
// `datos::huellas_de_apellidos_en_pareja`, through the index by top bits.
bool es_huella_de_nombre_que_abre(uint32_t huella) noexcept;
bool es_huella_de_apellido_en_pareja(uint32_t huella) noexcept;
// Whether `huella` (a word's `huella32_de_palabra`) is in the sorted 32-bit table `t`: what
// `buscar_huella_de_palabra` answers, for a word whose fingerprint is already known.
bool huella_en_la_tabla(const TablaDeHuellas32& t, uint32_t huella) noexcept;

struct FinDePalabraOPuntuacion {
  bool hallado = false;
  size_t posicion = 0;  // the text's length when not found
};

// The first white-space character, or the first of ! " ) , . : ; ? ] » ” …
FinDePalabraOPuntuacion fin_de_palabra_o_puntuacion(std::string_view texto) noexcept;

// Whether the text right after a word continues the word's phrase: a space and a capital or
// a digit; a space, a connector (del, de, von, of...), a space and a capital; a space, one of
// a, em, en, el, a space and a digit; a comma, spaces and a digit; a full stop glued to more
// text. An empty text does not.
bool sigue_continuacion_de_nombre(std::string_view resto) noexcept;

// Whether the word may join a name as a surname no list of ordinary words holds: a word of
// letters whose every hyphen part is capitalised with the required capital state and is
// neither a common word (Torres only before "strait") nor anything `es_palabra_libre` refuses.
bool partes_de_nombre_libres(std::string_view palabra, bool en_mayusculas, std::string_view siguiente) noexcept;

// Whether a token reads as a surname in an author-year reference: a capital, then a small
// letter or an apostrophe, at least two characters; no hyphen part a month name, a generic
// word, a common or a known word.
bool detectar_fechas_con_mes(std::string_view ficha) noexcept;

}  // namespace motor
