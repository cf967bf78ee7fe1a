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
#include <cstring>
#include <optional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/reglas/paises/previas_de_la_linea.h"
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

// The first bytes of a list's entries, read once per list: a plain ASCII token that folds
// to a first byte no entry has is turned away before it is looked up.
struct PrimerasDeLista {
  uint64_t bits[4] = {};
};
PrimerasDeLista primeras_de_lista(const ListaVelada& lista);
template <const ListaVelada& lista>
const PrimerasDeLista& primeras_de_la_lista() {
  static const PrimerasDeLista primeras = primeras_de_lista(lista);
  return primeras;
}
// The same answer as the veiled `palabra_clave_antes`, with the list's first bytes given.
bool palabra_clave_antes(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                         const ListaVelada& lista, const PrimerasDeLista& primeras);
// Whether one of the tokens the keyword walk reads may be an entry by its length and first
// byte; false only when the walk would answer false. Inlined where it is asked: before most
// numbers stand tokens that open no entry, and this says so without a call.
inline bool alguna_clave_posible_antes(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                       const ListaVelada& lista, const PrimerasDeLista& primeras) noexcept {
  const size_t inferior = i < 4 ? 0 : i - 4;
  for (size_t j = i; j-- > inferior;) {
    const size_t desde = fichas[j].fin, hasta = fichas[j + 1].inicio;
    if (hasta > desde &&
        (hasta - desde == 1 ? texto[desde] == '\n' : std::memchr(texto.data() + desde, '\n', hasta - desde) != nullptr))
      return false;
    const TramoDePalabra w = fichas[j];
    // A broken token is left to the walk, which stops on it.
    if (w.fin > texto.size() || w.inicio > w.fin) return true;
    if (w.fin - w.inicio < lista.mas_corta) continue;
    if (w.fin == w.inicio) return true;
    const unsigned char c = static_cast<unsigned char>(texto[w.inicio]);
    if (c >= 0x80) return true;
    const unsigned char f = static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(c)));
    if (((primeras.bits[f / 64] >> (f % 64)) & 1) == 0) continue;
    return true;
  }
  return false;
}

// The same, for a built-in list whose first bytes are read on its first use.
template <const ListaVelada& lista>
bool palabra_clave_antes(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) {
  const PrimerasDeLista& primeras = primeras_de_la_lista<lista>();
  return alguna_clave_posible_antes(texto, fichas, i, lista, primeras) &&
         palabra_clave_antes(texto, fichas, i, lista, primeras);
}

struct ClaveConRelleno {
  bool encontrada = false;
  size_t ficha = 0;  // the keyword's token, or where the walk stopped
};

// The tokens back the walks over filler words below read at most.
inline constexpr size_t kFichasConRelleno = 6;

// Up to six tokens back on the line: a keyword of `claves` (folded lookup) ends the walk
// found; a filler word ("de", "nº", "do"...) lets it go on; any other token ends it.
ClaveConRelleno palabra_clave_antes_con_relleno(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                size_t i, const ListaVelada& claves);
// The same with the filler list given.
ClaveConRelleno palabra_clave_antes_con_relleno(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                size_t i, const ListaVelada& claves, const ListaVelada& rellenos);
// The same with the keyword test given: `es_clave(token)` for a token as written.
template <typename EsClave>
ClaveConRelleno palabra_clave_antes_con_relleno(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                size_t i, EsClave&& es_clave, const ListaVelada& rellenos);
// The same with both tests given by the token's index: `es_clave(j)`, and `es_relleno(j)`
// for a filler word.
template <typename EsClave, typename EsRelleno>
ClaveConRelleno palabra_clave_antes_con_relleno_por(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                    size_t i, EsClave&& es_clave, EsRelleno&& es_relleno);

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

// `palabras_previas` with each word also kept in its raw form (`solo_alfanumerico`).
std::vector<PalabraPrevia> palabras_previas_con_bruto(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                      size_t i, size_t n);

// Whether one of the up to `n` words before word i on its line, folded by
// `plegar_alfanumerico`, is an entry of the list.
bool palabra_previa_en_lista(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i, size_t n,
                             const ListaVelada& lista);

// Whether two neighbouring preceding words, the farther first and joined with nothing
// between them ("socialinsurance"), are an entry of the list.
bool par_de_palabras_previas_en_lista(std::span<const PalabraPrevia> previas, const ListaVelada& lista);
bool par_de_palabras_previas_en_lista(const PreviasDeLaLinea& previas, const ListaVelada& lista);

// Whether some preceding word, folded, is `a` and some (the same or another) is `b`.
bool ambas_palabras_entre_previas(std::span<const PalabraPrevia> previas, std::string_view a, std::string_view b);
bool ambas_palabras_entre_previas(const PreviasDeLaLinea& previas, std::string_view a, std::string_view b) noexcept;

// Whether some preceding word's raw form equals one of the literals, case and all ("INSZ").
bool alguna_en_bruto_en_literales(std::span<const PalabraPrevia> previas,
                                  std::initializer_list<std::string_view> literales);
bool alguna_en_bruto_en_literales(const PreviasDeLaLinea& previas,
                                  std::initializer_list<std::string_view> literales) noexcept;

// Whether the word holds a character other than a letter, an apostrophe (' or U+2019), a
// hyphen, a full stop or a combining mark: what a word of a name or a street may not hold.
bool tiene_caracter_ajeno_a_nombre(std::string_view palabra) noexcept;

// Whether [s, e) stands exactly one space byte after token i and, folded by
// `plegar_alfanumerico`, is an entry of the list.
bool palabra_siguiente_en_lista(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i, size_t s,
                                size_t e, const ListaVelada& lista);

// ---- Gaps and neighbours of words ----

// Whether the bytes from the end of word i to the start of word j hold no line feed.
bool sin_salto_entre_palabras(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                              size_t j) noexcept;

// Whether a number of digits alone stands one space byte after the candidate (the first word
// ending after `fin`) or one space byte before its first word i: the candidate is then a
// piece of a longer run of digit groups.
bool junto_a_otro_numero(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                         size_t fin) noexcept;

// Whether the character that ends at `posicion` is one of `conjunto`; false at 0.
bool acaba_en_uno_de(std::u32string_view conjunto, std::string_view texto, size_t posicion) noexcept;

// The text from the end of word i to `posicion`.
inline std::string_view texto_tras_palabra(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                           size_t posicion) noexcept {
  return tramo_del_texto(texto, fichas[i].fin, posicion);
}

// Walks the gaps after words i, i+1, ... before word `ultima`, moving i past each gap read;
// the end of the first word whose gap to the next is not exactly one space byte, or none
// when every gap up to `ultima` is one.
std::optional<size_t> hueco_irregular_entre_palabras(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                     size_t& i, size_t ultima) noexcept;

// The next entry at or after `k` of `palabras` that is exactly the two bytes `dos`, with k
// moved past it; none, and k at the end, when no entry is.
std::optional<size_t> siguiente_palabra_de_dos_letras(std::span<const std::string> palabras, size_t& k,
                                                      std::string_view dos) noexcept;

// The next word of `rango` from `posicion` on (a run of letters and digits), folded by
// `plegar_alfanumerico`, with `posicion` moved past it; none at the end of the range.
std::optional<std::string> siguiente_palabra_plegada(std::string_view rango, size_t& posicion);

// ---- Digits ----

// The ASCII digits of the range, in order; of its first n bytes; its ASCII letters and
// digits, case kept.
std::string solo_cifras(std::string_view rango);
std::string cifras_del_principio(std::string_view rango, size_t n);
std::string solo_alfanumerico(std::string_view rango);

namespace grupos_en_su_sitio {
// The walk of `ultima_de_los_grupos`, inlined where it is asked: most calls leave at the
// first word's length, and a call of its own cost more than that test.
[[gnu::always_inline]] inline std::optional<size_t> ultima(std::string_view texto,
                                                           std::span<const TramoDePalabra> fichas, size_t i,
                                                           std::span<const size_t> tamanos) {
  for (size_t g = 0; g < tamanos.size(); ++g) {
    const size_t k = i + g;
    // The length is read off the offsets first: most words asked about are of another.
    if (k >= fichas.size() || fichas[k].fin - fichas[k].inicio != tamanos[g] ||
        (g > 0 && !un_espacio_antes(texto, fichas, fichas[k - 1].fin, k)))
      return std::nullopt;
    // A group is a few bytes: they are read in place, after a check of the word's range.
    const TramoDePalabra w = fichas[k];
    if (w.fin > texto.size() || w.inicio >= w.fin) [[unlikely]] {
      if (w.inicio > w.fin || w.fin > texto.size()) parar_por_tramo_roto(texto, w.inicio, w.fin);
      return std::nullopt;
    }
    for (size_t b = w.inicio; b < w.fin; ++b)
      if (!es_cifra_ascii(texto[b])) return std::nullopt;
  }
  return i + tamanos.size() - 1;
}
}  // namespace grupos_en_su_sitio

// The last of words i, i+1, ... when they are groups of the given byte lengths, one space
// byte apart, each all ASCII digits; none when the words do not have that shape. The test of
// `grupos_de_cifras` without the digits, for the checks that turn most groups away by what
// stands around them before they need the digits.
inline std::optional<size_t> ultima_de_los_grupos(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                  size_t i, std::initializer_list<size_t> tamanos) {
  return grupos_en_su_sitio::ultima(texto, fichas, i, std::span<const size_t>(tamanos.begin(), tamanos.size()));
}

// The digits of words i, i+1, ... read as groups of the given byte lengths, one space byte
// apart, each all ASCII digits; none when the words do not have that shape.
std::optional<CifrasJuntas> grupos_de_cifras(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                             std::span<const size_t> tamanos);
std::optional<CifrasJuntas> grupos_de_cifras(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                             std::initializer_list<size_t> tamanos);

// Word i, all digits, and the digit words after it one space byte apart while the digits
// stay within `maximo`; none when word i is not all digits.
std::optional<CifrasJuntas> cifras_seguidas(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                            size_t maximo);

struct CifrasSeparadas {
  std::string cifras;
  bool separada = false;  // some "-" or "." was read
};

// The digits of a number whose groups may be separated by one "-" or "." right after the
// digit counts of `finales` ("dddd.ddd.ddd" for 4 and 7); none for any other byte, a
// separator elsewhere, two in a row, an empty range or a trailing separator.
std::optional<CifrasSeparadas> cifras_con_separadores(std::string_view rango, std::span<const size_t> finales);
std::optional<CifrasSeparadas> cifras_con_separadores(std::string_view rango, std::initializer_list<size_t> finales);

// ---- Characters ----

// Whether the first character is A-Z, or from U+00C0 on with the Uppercase property.
bool primera_es_mayuscula(std::string_view texto) noexcept;

// Whether the text is eleven bytes, each A-Z or 0-9.
bool once_mayusculas_o_cifras(std::string_view texto) noexcept;

template <typename EsClave, typename EsRelleno>
ClaveConRelleno palabra_clave_antes_con_relleno_por(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                    size_t i, EsClave&& es_clave, EsRelleno&& es_relleno) {
  const size_t inferior = i < kFichasConRelleno ? 0 : i - kFichasConRelleno;
  for (size_t j = i; j-- > inferior;) {
    if (!sin_salto_entre_palabras(texto, fichas, j, j + 1)) return {false, j};
    if (es_clave(j)) return {true, j};
    if (!es_relleno(j)) return {false, j};
  }
  return {false, inferior};
}

template <typename EsClave>
ClaveConRelleno palabra_clave_antes_con_relleno(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                size_t i, EsClave&& es_clave, const ListaVelada& rellenos) {
  return palabra_clave_antes_con_relleno_por(
      texto, fichas, i, [&](size_t j) { return es_clave(texto_de_la_palabra(texto, fichas[j])); },
      [&](size_t j) { return token_en_lista_plegada(texto, fichas, j, rellenos); });
}

}  // namespace motor
