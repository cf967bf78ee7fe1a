// The evidence that stands next to a candidate identifier on its line: a keyword among the
// tokens before it (with filler words in between or not), a phrase that ends right before
// it, the words between two tokens, a label that ends in a colon, a label written in running
// text instead of as a label, the word "credenciales" on the line above; and the small word
// routines those build on (the words before a token, the word after one, whether a
// candidate is glued to letters or digits).
//
// Token lists are those of `palabras_del_texto`; indices passed in lie inside the list and
// offsets on character boundaries of valid UTF-8. Veiled lists hold folded entries (lower
// case, Latin-1 accents off, single spaces between words) and are compared entry by entry,
// each entry unveiled only for its comparison. Letters and digits are ASCII letters and
// digits, Alphabetic characters and characters of a numeric general category.
//
// Thread rule: pure functions of their arguments and of constant lists; the form of
// `etiqueta_con_dos_puntos` that takes the run record keeps the Peru signal in the run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {

struct PasadaDeLasReglas;

// ---- Keywords among the tokens before a candidate ----

// Whether one of the up to four tokens before token i, all on its line, equals an entry
// when folded (`igual_plegado`; for a veiled list, its folded lookup).
bool palabra_clave_antes(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                         std::span<const std::string_view> lista);
bool palabra_clave_antes(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                         const ListaVelada& lista);

struct ClaveConRelleno {
  bool encontrada = false;
  size_t ficha = 0;  // the keyword's token, or where the walk stopped
};

// Up to six tokens back on the line: a keyword of `claves` (folded lookup) ends the walk
// found; a filler word ("de", "nº", "do"...) lets it go on; any other token ends it.
ClaveConRelleno palabra_clave_antes_con_relleno(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                size_t i, const ListaVelada& claves);
// The same with the filler list given.
ClaveConRelleno palabra_clave_antes_con_relleno(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                size_t i, const ListaVelada& claves, const ListaVelada& rellenos);

// Whether token i, folded, is an entry of the list.
bool token_en_lista_plegada(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                            const ListaVelada& lista) noexcept;

// ---- Phrases and words in the gap ----

// Whether a phrase of the list ends right before `n`: fewer than five characters and no
// line feed between the phrase's last letter or digit and `n`, and the phrase's words the
// last words of the 40 characters before it on its line (a word cut by that limit dropped).
bool frase_velada_antes(std::string_view texto, size_t n, const ListaVelada& lista);

// What the last words of a list's entries look like: their byte lengths, first and last
// bytes. No entry text is kept. Made once per list by the callers that ask often.
struct FinalesDeLista {
  uint64_t largos = 0;  // bit L: some last word has L bytes (bit 63: 63 or more)
  uint64_t primeros[4] = {};
  uint64_t ultimos[4] = {};
};
FinalesDeLista finales_de_lista(const ListaVelada& lista);

// The same answer; a plain ASCII word before `n` that fits no last word of the list is
// turned down before the window is read.
bool frase_velada_antes(std::string_view texto, size_t n, const ListaVelada& lista, const FinalesDeLista& finales);

// The folded words between token i and token j joined by single spaces (the empty string
// for a gap of separators only); none when the gap holds a line feed or 41 characters.
std::optional<std::string> palabras_entre_tokens(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                 size_t i, size_t j);

// ---- Labels ----

// Whether token i follows "LABEL:" (spaces and tabs allowed after the colon) whose last
// word is a listed label, holds no "-", and the text does not point to Peru (whose labels
// of the same words announce other numbers).
bool etiqueta_con_dos_puntos(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i);
bool etiqueta_con_dos_puntos(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                             const ListaVelada& etiquetas);
// The same for word i of the run's word list, with the run's answer of the Peru signal.
bool etiqueta_con_dos_puntos(const PasadaDeLasReglas& p, size_t i);

// False when the nearest word before `a` on its line that is not a link word ("de", "nº",
// "el"...) is a label of another kind of value written inside a sentence: not at the start
// of the line, not followed by a colon or link words, not after a link word. True otherwise.
bool linea_sin_etiqueta_ajena(std::string_view texto, size_t a);
bool linea_sin_etiqueta_ajena(std::string_view texto, size_t a, const ListaVelada& enlaces,
                              const ListaVelada& etiquetas);

// Whether `p` starts its line (only white space after the line feed before it) and the line
// above holds the word "credenciales" or "credencial".
bool credenciales_en_la_linea_anterior(std::string_view texto, size_t p);

// ---- Words around a token ----

// The `plegar_alfanumerico` forms of up to n words before token i, nearest first, stopping
// at the first gap that holds a line feed.
std::vector<std::string> palabras_previas(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                          size_t n);

// One word before a candidate in its two forms: folded for the lists and pairs, and its ASCII
// letters and digits with their case, for the acronyms that count only in capitals.
struct PalabraPrevia {
  std::string plegada;
  std::string en_bruto;
};

// `palabras_previas` with each word also kept in its raw form.
std::vector<PalabraPrevia> previas_en_dos_formas(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                 size_t i, size_t n);

// Whether one of the up to `n` words before word i on its line, folded by
// `plegar_alfanumerico`, is an entry of the list.
bool palabra_previa_en_lista(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i, size_t n,
                             const ListaVelada& lista);

// Whether some preceding word, folded, is `a` and some (the same or another) is `b`.
bool ambas_palabras_entre_previas(std::span<const PalabraPrevia> previas, std::string_view a, std::string_view b);

// Whether some preceding word's raw form equals one of the literals, case and all ("INSZ").
bool alguna_en_bruto_en_literales(std::span<const PalabraPrevia> previas,
                                  std::initializer_list<std::string_view> literales);

// Whether the word holds a character other than a letter, an apostrophe (' or U+2019), a
// hyphen, a full stop or a combining mark: what a word of a name or a street may not hold.
bool tiene_caracter_ajeno_a_nombre(std::string_view palabra) noexcept;

// Whether [s, e) stands exactly one space byte after token i and, folded by
// `plegar_alfanumerico`, is an entry of the list.
bool palabra_siguiente_en_lista(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i, size_t s,
                                size_t e, const ListaVelada& lista);

}  // namespace motor
