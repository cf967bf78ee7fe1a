// Small word predicates shared by the passes that judge one word at a time: whether a
// word is made of letters, how it is capitalised, whether it is a legal form or a known
// word, and the folded lookups in veiled lists. Also the two neighbours of a position
// that stand exactly one space away, which name widening walks word by word.
//
// Every predicate is a pure function of its arguments and the constant built-in lists.
// REQUIRES: every text handed in is valid UTF-8; offsets lie on character boundaries.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "motor/comun/utf8.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {

// ---- Letters and case ----

// A non-empty word of letters, apostrophes (' and U+2019), hyphen-minus signs and
// combining marks that neither begins nor ends with an apostrophe or a hyphen.
bool es_palabra_de_letras(std::string_view palabra) noexcept;

// Whether the text is capitalised or written in capitals: of its first two characters that
// are no combining marks, the first is upper case and the second lower case, or else the
// whole text is `todo_en_mayusculas`. Fewer than two such characters: false.
bool empieza_por_mayuscula(std::string_view texto) noexcept;

// Whether every character other than combining marks is an upper-case letter, and there
// are at least two of them.
bool todo_en_mayusculas(std::string_view texto) noexcept;

// Whether no character is a lower-case one and at least `minimo` are upper-case ones (ASCII
// or not; digits, marks and punctuation stand anywhere): "ACME", "AT&T", "3M".
bool sin_minusculas_con_mayusculas(std::string_view texto, size_t minimo) noexcept;

// One capitalised word: an upper-case letter, then letters, apostrophes ('), hyphens (-)
// and middle dots, combining marks passed over; an inner capital only after ', - or ·, or
// after a listed name prefix of at most 4 bytes (McDonald); no digit; at least two
// characters, marks not counted.
bool es_palabra_capitalizada(std::string_view palabra) noexcept;
// Whether es_palabra_capitalizada turns down every word that opens with the ASCII capital
// `primera` and then another ASCII capital, as in most codes: it does but after a listed name
// prefix of one letter.
bool sin_capitalizada_con_dos_mayusculas(unsigned char primera) noexcept;

// ---- Folded lookups ----

// A-Z lowered, the Latin-1 accented letters to their base letter; every other character,
// combining marks included, as it is.
std::string plegar_texto_simple(std::string_view texto);

// Lists that are always asked together, as one record.
struct RegistroDeListasVeladas {
  std::span<const ListaVelada* const> listas;
};

// Whether the folded text (`buscar_plegado_en_lista_velada`) is an entry of any list of the record.
bool buscar_plegado_en_listas_veladas(const RegistroDeListasVeladas& registro, std::string_view texto) noexcept;

// ---- Words of a kind ----

// Whether the word's ASCII letters (dots and every other character dropped, at most 15
// letters), lowered, are a word of the six built-in legal-form lists (GmbH, SARL, Ltda as
// well as S.L.): wider than `es_forma_juridica`, which knows only the legal forms that
// close Spanish and English company names.
bool es_forma_juridica_de_las_listas(std::string_view palabra) noexcept;

// Whether the word's fingerprint (`huella_de_palabra`) is in the first common-word table:
// function and letter words so common that no name spells them.
bool es_palabra_comun(std::string_view palabra) noexcept;

// ---- Neighbours one space away ----

// The word that ends exactly one space character (of any width, not a tab or a line
// break) before `posicion`, cut to a run of letters, digits and marks with inner
// apostrophes, hyphens and middle dots (where `palabra_anterior` of pruebas_de_palabras.h
// keeps the punctuation back to the white space). None when no such space, or a second
// space, stands there.
std::optional<TramoDePalabra> palabra_unida_anterior_por_caracteres(std::string_view texto, size_t posicion) noexcept;
inline std::optional<TramoDePalabra> palabra_unida_anterior(std::string_view texto, size_t posicion) noexcept {
  // Most words before a position are ASCII letters and digits after a blank or the text's
  // start: read by bytes in line, with no character decoded.
  if (posicion >= 2 && posicion <= texto.size() && texto[posicion - 1] == ' ' && es_frontera_de_caracter(texto, posicion)) {
    size_t inicio = posicion - 1;
    while (inicio > 0 && es_alfanumerico_ascii(static_cast<unsigned char>(texto[inicio - 1]))) --inicio;
    if (inicio < posicion - 1 &&
        (inicio == 0 || texto[inicio - 1] == ' ' || texto[inicio - 1] == '\n' || texto[inicio - 1] == '\t'))
      return TramoDePalabra{inicio, posicion - 1};
  }
  return palabra_unida_anterior_por_caracteres(texto, posicion);
}

// The word that starts exactly one space character after `posicion`, as above.
std::optional<TramoDePalabra> avanzar_espacios(std::string_view texto, size_t posicion) noexcept;

// Bytes of the space of any width that starts at `posicion` (U+0020, U+00A0,
// U+2000-U+200A, U+202F, U+205F, U+3000), or 0. An ASCII byte, always a character of its
// own, is answered inline; `largo_de_espacio_no_ascii` takes the rest.
size_t largo_de_espacio_no_ascii(std::string_view texto, size_t posicion) noexcept;
inline size_t largo_de_espacio(std::string_view texto, size_t posicion) noexcept {
  if (posicion < texto.size() && static_cast<unsigned char>(texto[posicion]) < 0x80) return texto[posicion] == ' ';
  return largo_de_espacio_no_ascii(texto, posicion);
}

}  // namespace motor
