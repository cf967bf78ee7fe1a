// Steps the Spanish, Portuguese and Italian passes share: a phrase table built once from a
// veiled list of context phrases, the word tests on a token's text with its trailing dots
// cut, the walk over a place or street name after a postcode or a street type, and the
// name read after a form of address (Sr. João Silva, il dott. Marco Rossi).
//
// Thread rule: pure functions over constant lists; a table built on first use is built
// under a one-time guard and only read afterwards, so any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/texto/huellas.h"
#include "motor/texto/velo.h"

namespace motor {

// A phrase table over the entries of a veiled list (each entry one phrase of normalised
// words, one space apart), built on the first call under the seed. The plain copies made
// for the build are wiped before it returns. REQUIRES: the same list is always handed with
// the same seed; the table lives for the process's life.
const TablaDeFrases& tabla_de_frases_de_lista(const ListaVelada& lista, uint64_t semilla);

// The word without its trailing full stops ("Av." -> "Av"); with `apostrofos` also without
// trailing apostrophes ("dell'" -> "dell").
std::string_view sin_puntos_finales(std::string_view palabra, bool apostrofos = false) noexcept;

// Whether the word, its trailing dots cut, is folded an entry of the list.
bool en_lista_sin_puntos(const ListaVelada& lista, std::string_view palabra) noexcept;

// Whether the first character is an upper-case letter: A-Z, or a Unicode capital from U+00C0.
bool empieza_por_mayuscula_latina(std::string_view palabra) noexcept;

// Whether the word holds an ASCII digit.
bool tiene_cifra_ascii(std::string_view palabra) noexcept;

// Whether texto[inicio, fin) is 1 to 4 bytes of Unicode white space; `con_saltos` admits
// line feeds and carriage returns among them.
bool hueco_blanco_corto(std::string_view texto, size_t inicio, size_t fin, bool con_saltos) noexcept;

// The same after the full stop of an abbreviation that may open it ("Av. Paulista").
bool hueco_tras_abreviatura(std::string_view texto, size_t inicio, size_t fin, bool con_saltos) noexcept;

// How a walk over the capitalised words of a place or a street treats the small words.
struct ReglaDeNombreDeLugar {
  const ListaVelada* paradas = nullptr;     // a word of it ends the walk (may be null)
  const ListaVelada* conectores = nullptr;  // stepped over without being counted
  size_t max_palabras = 3;                  // counted words at most
  bool con_saltos = false;                  // line breaks may stand in the gaps
  bool cifra_termina = true;                // a token with a digit ends the walk
  bool conector_sin_palabra = false;        // a connector may come before the first word
  bool apostrofos = false;                  // a connector may end in an apostrophe
  bool punto_inicial = false;               // the first gap may open with the full stop of an abbreviation
};

// The last counted word of the place or street name that starts at token `desde`, or none
// when no word was counted.
std::optional<size_t> nombre_de_lugar_desde(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                            size_t desde, const ReglaDeNombreDeLugar& regla) noexcept;

// What a pass hands to the name read after a form of address.
struct ListasDelNombreTrasTrato {
  const ListaVelada* excluidas = nullptr;   // words that open no name
  const ListaVelada* conectores = nullptr;  // small words inside a name, stepped over
  const TablaDeFrasesDeTokens* frases = nullptr;  // no name opens with one of its phrases (may be null)
};

// The name that starts at token s after a form of address (the gap before it one space, or
// the full stop of an abbreviation and one space): a capitalised first word (or an
// initial followed by ". " and a surname) and one to three further capitalised words one
// space apart, connectors stepped over. Appends an organisation span when the first word
// opens an organisation's name, else a person span unless the words look like no person's.
void nombre_tras_forma_de_trato(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t s,
                                const ListasDelNombreTrasTrato& listas, std::vector<Tramo>& tramos);

// The article of the pass, one space, a day of one or two digits at token i, then its month
// written with a word of `meses` and its year (el 14 de marzo de 2025, il 3 maggio 2024):
// appends the date without the article (235, confidence 1). A dateline or an event's day
// without the article is no person's date.
void fecha_con_nombre_de_mes(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                             std::string_view articulo, std::span<const std::string_view> meses,
                             std::vector<Tramo>& tramos);

}  // namespace motor
