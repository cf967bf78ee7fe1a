// The engine's one home for the tests of a character, of a byte and of a word's shape, and
// the small frame tests of the national identifier rules: what stands right before and after
// a candidate, whether a stretch holds only digits or only letters, how digit groups written
// apart are joined, and where a field of a line begins. A candidate that passes its check
// digit still has to stand on clean borders, and these answer that the same way for every
// country; a rule that needs one of these tests calls it here rather than writing its own, so
// two rules never disagree on what a digit or a space is.
//
// "Letter or digit" means an ASCII letter or digit, a character from U+00AA with the Unicode
// Alphabetic property, or one from U+00B2 of a numeric general category; where a test says
// ASCII, only A-Z, a-z and 0-9 count. "One space" is one space of any width (U+0020, U+00A0,
// U+2000-U+200A, U+202F, U+205F, U+3000), never a tab or a line break; "one ASCII space" is
// the byte 0x20 alone.
//
// Offsets are bytes into valid UTF-8 text, on character boundaries, ranges [desde, hasta).
// Token lists are those of `palabras_del_texto`. Every routine is pure.
#pragma once

#include <bit>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/texto/plegado.h"

namespace motor {

// ---- ASCII classes of one byte or code point ----
//
// Each takes a char32_t, so a byte (a char of either sign, an unsigned char) and a decoded
// code point are asked alike: a byte from 0x80 converts to a value outside every ASCII class,
// where a test taking a char would cut a code point to its low byte and take U+0130 for "0".

// Any ASCII character: a byte below 0x80.
constexpr bool es_ascii(char32_t c) noexcept { return c < 0x80; }
constexpr bool es_cifra_ascii(char32_t c) noexcept { return c - U'0' < 10; }
constexpr bool es_mayuscula_ascii(char32_t c) noexcept { return c - U'A' < 26; }
constexpr bool es_minuscula_ascii(char32_t c) noexcept { return c - U'a' < 26; }
constexpr bool es_letra_ascii(char32_t c) noexcept { return es_mayuscula_ascii(c) || es_minuscula_ascii(c); }
constexpr bool es_alfanumerico_ascii(char32_t c) noexcept { return es_letra_ascii(c) || es_cifra_ascii(c); }
// The alphabet of codes written in capitals: A-Z and 0-9.
constexpr bool es_mayuscula_o_cifra_ascii(char32_t c) noexcept { return es_mayuscula_ascii(c) || es_cifra_ascii(c); }
// The alphabet of folded words: a-z and 0-9.
constexpr bool es_minuscula_o_cifra_ascii(char32_t c) noexcept { return es_minuscula_ascii(c) || es_cifra_ascii(c); }
// 0-9, a-f and A-F.
constexpr bool es_cifra_hexadecimal_ascii(char32_t c) noexcept { return es_cifra_ascii(c) || (c | 0x20) - U'a' < 6; }

// A-Z to a-z and a-z to A-Z; every other byte as it is.
constexpr char a_minuscula_ascii(char c) noexcept {
  return es_mayuscula_ascii(static_cast<unsigned char>(c)) ? static_cast<char>(c | 0x20) : c;
}
constexpr char a_mayuscula_ascii(char c) noexcept {
  return es_minuscula_ascii(static_cast<unsigned char>(c)) ? static_cast<char>(c & ~0x20) : c;
}

// ---- Blanks and controls ----
//
// Each set is the one some format or reader defines; they are kept apart because a line
// break that one reader skips is a field's end to another.

// A space or a tab: the blanks inside one line of a plain list.
constexpr bool es_espacio_o_tabulador(char32_t c) noexcept { return c == U' ' || c == U'\t'; }
// A space, a tab, a line feed or a carriage return: the blanks between JSON tokens.
constexpr bool es_blanco_ascii(char32_t c) noexcept { return es_espacio_o_tabulador(c) || c == U'\n' || c == U'\r'; }
// `es_blanco_ascii` and the form feed: the ASCII white space of the web's formats.
constexpr bool es_blanco_ascii_o_salto_de_pagina(char32_t c) noexcept { return es_blanco_ascii(c) || c == U'\f'; }
// One space of any width (the list at the top), as `largo_de_espacio` measures it.
constexpr bool es_espacio_de_cualquier_ancho(char32_t c) noexcept {
  return c == U' ' || c == 0xA0 || c - 0x2000u <= 0x0Au || c == 0x202F || c == 0x205F || c == 0x3000;
}
// `es_espacio_de_cualquier_ancho` or a carriage return: what may stand between two words of
// one line of a text whose lines end in CR LF.
constexpr bool es_espacio_de_cualquier_ancho_o_retorno(char32_t c) noexcept {
  return es_espacio_de_cualquier_ancho(c) || c == U'\r';
}
// A C0 or C1 control or DEL (U+0000-U+001F, U+007F-U+009F).
constexpr bool es_caracter_de_control(char32_t c) noexcept { return c < 0x20 || c - 0x7Fu <= 0x20u; }
// `es_caracter_de_control` less the tab, the line feed and the carriage return, which a
// multi-line value may hold.
constexpr bool es_control_salvo_tabulador_y_fin_de_linea(char32_t c) noexcept {
  return es_caracter_de_control(c) && c != U'\t' && c != U'\n' && c != U'\r';
}

// ---- Unicode classes ----
//
// Next to plegado.h's `es_letra`, `es_digito`, `es_espacio`, `es_caracter_mayuscula` (the
// Uppercase property) and `es_caracter_minuscula` (Lowercase).

// A letter or digit as above: `es_letra` or `es_digito`, with the ASCII answer inline.
inline bool es_letra_o_cifra(char32_t c) noexcept {
  if (c < 0x80) return es_alfanumerico_ascii(c);
  return es_letra(c) || es_digito(c);
}
// General category Lu, the \p{Lu} of the marker pattern. Narrower than the Uppercase property
// of `es_caracter_mayuscula`, which also holds the circled and Roman-numeral capitals.
// ASCII is answered inline; `_no_ascii` asks the Unicode tables for a character from U+0080.
bool es_letra_mayuscula_no_ascii(char32_t c) noexcept;
inline bool es_letra_mayuscula(char32_t c) noexcept {
  if (c < 0x80) return es_mayuscula_ascii(c);
  return es_letra_mayuscula_no_ascii(c);
}
// General category Ll. Narrower than the Lowercase property of `es_caracter_minuscula`,
// which also holds ª, º and the modifier letters.
bool es_letra_minuscula_no_ascii(char32_t c) noexcept;
inline bool es_letra_minuscula(char32_t c) noexcept {
  if (c < 0x80) return es_minuscula_ascii(c);
  return es_letra_minuscula_no_ascii(c);
}
// The apostrophe and the right single quotation mark that keyboards put in its place.
constexpr bool es_apostrofo(char32_t c) noexcept { return c == U'\'' || c == 0x2019; }

// ---- Bytes of a text ----

// Whether every byte passes `prueba` (true for the empty text), some byte does, how many do.
template <typename Prueba>
constexpr bool todos_los_bytes(std::string_view texto, Prueba&& prueba) {
  for (const char c : texto)
    if (!prueba(c)) return false;
  return true;
}
template <typename Prueba>
constexpr bool algun_byte(std::string_view texto, Prueba&& prueba) {
  for (const char c : texto)
    if (prueba(c)) return true;
  return false;
}
template <typename Prueba>
constexpr size_t cuantos_bytes(std::string_view texto, Prueba&& prueba) {
  size_t n = 0;
  for (const char c : texto) n += prueba(c) ? 1 : 0;
  return n;
}

// Whether every byte lies in [lo, hi], an ASCII range (hi < 0x80); true for the empty text.
bool bytes_ascii_en_rango(std::string_view texto, unsigned char lo, unsigned char hi) noexcept;
// The same for the two ranges asked of nearly every word, each compiled for its own range.
bool todos_los_bytes_son_cifras_ascii(std::string_view texto) noexcept;
bool todos_los_bytes_son_mayusculas_ascii(std::string_view texto) noexcept;
// Every byte an ASCII digit, and true for the empty text; `son_cifras_ascii` wants one at least.
// Most words asked are no number, and their first byte says so without a call; up to three
// bytes, the first, middle and last are all of them.
inline bool cifras_ascii_o_vacio(std::string_view texto) noexcept {
  const size_t n = texto.size();
  if (n == 0) return true;
  if (!es_cifra_ascii(static_cast<unsigned char>(texto[0]))) return false;
  if (n <= 3)
    return es_cifra_ascii(static_cast<unsigned char>(texto[n / 2])) &&
           es_cifra_ascii(static_cast<unsigned char>(texto[n - 1]));
  if (n <= 8) {
    // The groups of most numbers: the first four bytes and the last four, which cover them,
    // in one word. A byte below '0' borrows and one past '9' carries into its high bit, and
    // a byte from 0x80 on has it set in one of the two; what a borrow or carry does to the
    // next byte does not matter once one byte has failed.
    uint32_t primeros, ultimos;
    std::memcpy(&primeros, texto.data(), 4);
    std::memcpy(&ultimos, texto.data() + n - 4, 4);
    const uint64_t x = primeros | uint64_t{ultimos} << 32;
    return (((x - 0x3030303030303030ULL) | (x + 0x4646464646464646ULL)) & 0x8080808080808080ULL) == 0;
  }
  return todos_los_bytes_son_cifras_ascii(texto);
}
inline bool son_cifras_ascii(std::string_view texto) noexcept { return !texto.empty() && cifras_ascii_o_vacio(texto); }
// `minimo` to `maximo` bytes, every one an ASCII digit (so the empty text too when `minimo` is 0).
inline bool son_cifras_ascii_de_largo(std::string_view texto, size_t minimo, size_t maximo) noexcept {
  return texto.size() >= minimo && texto.size() <= maximo && cifras_ascii_o_vacio(texto);
}
// At least one byte, and every one a capital A-Z; the first byte is asked inline, as above.
inline bool son_mayusculas_ascii(std::string_view texto) noexcept {
  return !texto.empty() && es_mayuscula_ascii(static_cast<unsigned char>(texto[0])) &&
         todos_los_bytes_son_mayusculas_ascii(texto);
}
// `minimo` to `maximo` bytes, every one a capital A-Z (so the empty text too when `minimo` is 0).
inline bool son_mayusculas_ascii_de_largo(std::string_view texto, size_t minimo, size_t maximo) noexcept {
  return texto.size() >= minimo && texto.size() <= maximo && todos_los_bytes(texto, es_mayuscula_ascii);
}
// Between `minimo` and `maximo` bytes, every one an ASCII letter.
inline bool son_letras_ascii_de_largo(std::string_view texto, size_t minimo, size_t maximo) noexcept {
  return texto.size() >= minimo && texto.size() <= maximo && todos_los_bytes(texto, es_letra_ascii);
}
// Between `minimo` and `maximo` ASCII digits, the first not 0: a number written as counted,
// never padded.
inline bool son_cifras_sin_cero_inicial(std::string_view texto, size_t minimo, size_t maximo) noexcept {
  return son_cifras_ascii_de_largo(texto, minimo, maximo) && !texto.empty() && texto.front() != '0';
}
// At least one byte, and every one a capital A-Z or an ASCII digit: every field of a code is
// written out, so an empty one fails.
inline bool son_mayusculas_o_cifras_ascii(std::string_view texto) noexcept {
  return !texto.empty() && todos_los_bytes(texto, es_mayuscula_o_cifra_ascii);
}

// The byte just before `posicion`, or 0 at the start of the text; the byte at `posicion`, or
// 0 from the end of the text on. A text may hold the byte 0 itself, so these only stand in
// for a comparison with some other byte.
constexpr char byte_antes_o_cero(std::string_view texto, size_t posicion) noexcept {
  return posicion > 0 && posicion <= texto.size() ? texto[posicion - 1] : '\0';
}
constexpr char byte_en_o_cero(std::string_view texto, size_t posicion) noexcept {
  return posicion < texto.size() ? texto[posicion] : '\0';
}

// ---- Characters of a text ----

// Whether the first character (a combining mark counts as one) has the Uppercase property,
// or is an Lu letter; false for the empty text. `empieza_por_mayuscula` (predicados_de_palabras.h)
// looks past leading marks instead.
bool empieza_por_caracter_mayuscula(std::string_view texto) noexcept;
bool empieza_por_letra_mayuscula(std::string_view texto) noexcept;
// Whether some character is a letter or digit as above.
bool tiene_letra_o_cifra(std::string_view texto) noexcept;

// ---- Words of a token list ----
//
// The word's text and its neighbours, for the passes that walk a token list word by word.
// A word's offsets are checked as `tramo_del_texto` checks them.

inline std::string_view texto_de_la_palabra(std::string_view texto, TramoDePalabra w) noexcept {
  return tramo_del_texto(texto, w.inicio, w.fin);
}
// Its length in characters.
inline size_t caracteres_de_la_palabra(std::string_view texto, TramoDePalabra w) noexcept {
  return contar_caracteres(texto_de_la_palabra(texto, w));
}
// The bytes between two words, and between word k and word k + 1 of the list.
inline std::string_view hueco_entre_palabras(std::string_view texto, TramoDePalabra anterior,
                                             TramoDePalabra siguiente) noexcept {
  return tramo_del_texto(texto, anterior.fin, siguiente.inicio);
}
// Whether the gap from `anterior` to `siguiente` and the word `siguiente` pass the checks
// `hueco_entre_palabras` and `texto_de_la_palabra` make, given that `anterior` passed its own:
// for a walk over consecutive words, which can then take both views unchecked and fall back
// to the two checks, in that order, only where this fails.
inline bool hueco_y_palabra_sanos(std::string_view texto, TramoDePalabra anterior, TramoDePalabra siguiente) noexcept {
  const size_t largo = texto.size();
  const auto continua = [&](size_t p) { return p < largo && (static_cast<unsigned char>(texto[p]) & 0xC0) == 0x80; };
  return anterior.fin <= siguiente.inicio && siguiente.inicio <= siguiente.fin && siguiente.fin <= largo &&
         !continua(siguiente.inicio) && !continua(siguiente.fin);
}
inline std::string_view hueco_tras_la_palabra(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                              size_t k) noexcept {
  return hueco_entre_palabras(texto, palabras[k], palabras[k + 1]);
}
// The same for word k of a list, and for the bytes between word k - 1 and word k (k > 0).
inline std::string_view texto_de_la_palabra(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                            size_t k) noexcept {
  return texto_de_la_palabra(texto, palabras[k]);
}
inline std::string_view hueco_ante_la_palabra(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                              size_t k) noexcept {
  return hueco_entre_palabras(texto, palabras[k - 1], palabras[k]);
}
// The byte before a word and the byte after it, 0 at either end of the text (see
// `byte_antes_o_cero`).
constexpr char byte_antes_de_la_palabra(std::string_view texto, TramoDePalabra w) noexcept {
  return byte_antes_o_cero(texto, w.inicio);
}
constexpr char byte_tras_la_palabra(std::string_view texto, TramoDePalabra w) noexcept {
  return byte_en_o_cero(texto, w.fin);
}
// Whether word j exists and begins one ASCII space after `fin`: the byte at `fin` is 0x20 and
// word j begins right after it. A wider space does not do; `separado_por_un_espacio` takes one.
inline bool un_espacio_antes(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t fin,
                             size_t j) noexcept {
  return j < palabras.size() && palabras[j].inicio == fin + 1 && fin < texto.size() && texto[fin] == ' ';
}
// Whether `texto` is exactly `literal`, a space of the literal matching one space of any
// width (not a tab) and a line break of the literal any run of spaces and tabs before it.
// Mostly asked of the one-byte gap between two words against a one-character literal: that
// is answered inline, since the only one-byte space is U+0020 and a run before a line break
// leaves no byte for the break itself.
bool coincide_con_espacios_flexibles_en_general(std::string_view texto, std::string_view literal) noexcept;
inline bool coincide_con_espacios_flexibles(std::string_view texto, std::string_view literal) noexcept {
  if (texto.size() == 1 && literal.size() == 1) return texto[0] == literal[0];
  // Most longer texts asked fail at their first byte: an ASCII one other than U+0020 where
  // the literal opens with a space, or any other than the literal's first where that is no
  // space or line break (which would let spaces and tabs come first).
  if (!texto.empty() && !literal.empty()) {
    const char l = literal[0];
    if (l == ' ' ? static_cast<unsigned char>(texto[0]) < 0x80 && texto[0] != ' '
                 : l != '\n' && l != '\r' && texto[0] != l)
      return false;
  }
  return coincide_con_espacios_flexibles_en_general(texto, literal);
}
// Whether a gap is exactly one space of any width.
inline bool es_un_espacio_de_cualquier_ancho(std::string_view hueco) noexcept {
  return coincide_con_espacios_flexibles(hueco, " ");
}

// ---- Neighbours ----

// Whether the character at `posicion` (`empieza_por_alfanumerico`; false at the end of the
// text) or just before it (`alfanumerico_antes`; false at 0) is a letter or digit.
// An ASCII byte there is a whole character and is answered inline; `_no_ascii` decodes the rest.
bool empieza_por_alfanumerico_no_ascii(std::string_view texto, size_t posicion) noexcept;
bool alfanumerico_antes_no_ascii(std::string_view texto, size_t posicion) noexcept;
inline bool empieza_por_alfanumerico(std::string_view texto, size_t posicion) noexcept {
  if (posicion >= texto.size()) return false;
  const auto b = static_cast<unsigned char>(texto[posicion]);
  return b < 0x80 ? es_alfanumerico_ascii(b) : empieza_por_alfanumerico_no_ascii(texto, posicion);
}
inline bool alfanumerico_antes(std::string_view texto, size_t posicion) noexcept {
  if (posicion == 0 || posicion > texto.size()) return false;
  const auto b = static_cast<unsigned char>(texto[posicion - 1]);
  return b < 0x80 ? es_alfanumerico_ascii(b) : alfanumerico_antes_no_ascii(texto, posicion);
}
// Whether the character at `posicion` is an ASCII letter or digit.
bool alfanumerico_ascii_en(std::string_view texto, size_t posicion) noexcept;
// Whether an ASCII letter or digit stands just before `inicio` or just at `fin`.
bool pegado_a_alfanumerico(std::string_view texto, size_t inicio, size_t fin) noexcept;
// Whether "-", an ASCII digit or an ASCII letter stands just before `inicio` or at `fin`.
bool pegado_a_alfanumerico_o_guion(std::string_view texto, size_t inicio, size_t fin) noexcept;
// Whether an en dash or em dash (U+2013, U+2014) starts at, or ends at, `posicion`.
bool es_raya(std::string_view texto, size_t posicion) noexcept;
bool raya_antes(std::string_view texto, size_t posicion) noexcept;
// Whether `posicion` begins a field: back over spaces and tabs, the start of the text or one
// of "," ":" ";" "|" "·" or a line feed.
bool empieza_un_campo(std::string_view texto, size_t posicion) noexcept;
// Whether the text before `posicion`, without its trailing white space, ends with "$".
bool termina_en_dolar(std::string_view texto, size_t posicion) noexcept;

// ---- Runs ----

// Whether every byte of [desde, hasta) is an ASCII digit; true for an empty range and false
// for a range off the text. Inline: asked of nearly every group, it cost more as a call.
inline bool solo_digitos(std::string_view texto, size_t desde, size_t hasta) noexcept {
  if (hasta > texto.size() || desde > hasta) return false;
  return cifras_ascii_o_vacio(std::string_view(texto.data() + desde, hasta - desde));
}
// Whether [s, e) stands one space after token i and holds ASCII digits only.
bool siguiente_en_digitos(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i, size_t s,
                          size_t e) noexcept;
// Whether exactly one space lies between `fin_anterior` and `inicio_siguiente`.
bool separado_por_un_espacio(std::string_view texto, size_t fin_anterior, size_t inicio_siguiente) noexcept;
// Whether [p, s) is exactly one space byte (U+0020, no other width) and [s, e) one or more
// ASCII digits.
bool cifras_tras_un_espacio(std::string_view texto, size_t p, size_t s, size_t e) noexcept;
// Whether [s, e) stands one space after token i and holds capitals A-Z only.
bool mayusculas_tras_un_espacio(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i, size_t s,
                                size_t e) noexcept;
// Whether some byte of the range, or of either range, is not an ASCII digit.
bool hay_no_digito(std::string_view rango) noexcept;
bool hay_no_digito(std::string_view primero, std::string_view segundo) noexcept;
// Whether some character is neither an ASCII letter nor an Alphabetic character from U+00AA.
bool hay_no_letra(std::string_view texto) noexcept;
// At least one character, and every one a letter of any script or a full stop.
bool son_letras_o_puntos(std::string_view texto) noexcept;
// Whether `byte` occurs in the range.
bool contiene_byte(char byte, std::string_view rango) noexcept;

// ---- Builders ----

// Every character through `plegar_caracter`, and only the ASCII letters and digits kept.
std::string plegar_a_letras_y_cifras_ascii(std::string_view rango);

// Digits gathered from several tokens, and the end of the last token used.
struct CifrasJuntas {
  std::string cifras;
  size_t fin = 0;
};

// Exactly `largo` digits from token `a` and the digit tokens that follow it one space apart,
// with no digit touching the run on either side; nothing otherwise.
std::optional<CifrasJuntas> juntar_grupos_de_digitos(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                     size_t a, size_t largo);

// The digits of a number written with thousands dots ("1.234.567"): at least one dot, a first
// group of 1 to 3 digits and further groups of exactly 3; nothing otherwise.
std::optional<std::string> numero_con_puntos(std::string_view rango);

// The byte lengths of the pieces of the range cut at every `separador`, empty pieces
// included (a range without one is one piece).
std::vector<size_t> largos_de_trozos(std::string_view rango, char32_t separador);

// Printable ASCII ("!" to "~") or DEL: no white space, and a whole character.
constexpr bool es_ascii_imprimible_o_supr(char c) noexcept { return static_cast<unsigned char>(c) - 0x21u < 0x5Fu; }
// The first position at or after `desde` whose byte is not `es_ascii_imprimible_o_supr`, or
// `texto.size()`. Most bytes of a piece are such a run, passed eight bytes at a time: in a
// block a byte below "!" borrows and a byte from 0x80 has its high bit set, and as a borrow
// only starts at such a byte the lowest one flagged is the run's exact end.
inline size_t fin_de_ascii_imprimible(std::string_view texto, size_t desde) noexcept {
  constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = 0x8080808080808080ULL;
  const size_t n = texto.size();
  size_t p = desde;
  for (uint64_t w; p + 8 <= n; p += 8) {
    std::memcpy(&w, texto.data() + p, 8);
    if constexpr (std::endian::native != std::endian::little) w = __builtin_bswap64(w);
    if (const uint64_t fuera = (w | (w - 0x21 * kUnos)) & kAltos; fuera != 0)
      return p + static_cast<size_t>(std::countr_zero(fuera)) / 8;
  }
  while (p < n && es_ascii_imprimible_o_supr(texto[p])) ++p;
  return p;
}

// Calls `cada(inicio, fin)` for every maximal run of characters that are no white space
// (Unicode White_Space); `trozos_sin_blancos` gives those runs as views into the text.
template <typename Cada>
void por_trozos_sin_blancos(std::string_view texto, Cada&& cada) {
  const size_t n = texto.size();
  size_t inicio = 0;
  bool dentro = false;
  for (size_t p = 0; p < n;) {
    if (es_ascii_imprimible_o_supr(texto[p])) {
      if (!dentro) inicio = p;
      dentro = true;
      p = fin_de_ascii_imprimible(texto, p + 1);
      if (p >= n) break;
    }
    size_t sig = 0;
    // ASCII white space is told inline: the call is only for the rest.
    const char32_t c = leer_caracter(texto, p, &sig);
    const bool blanco = c < 0x80 ? c == U' ' || (c >= 0x09 && c <= 0x0D) : es_espacio(c);
    if (blanco && dentro) cada(inicio, p);
    if (!blanco && !dentro) inicio = p;
    dentro = !blanco;
    p = sig;
  }
  if (dentro) cada(inicio, n);
}

inline std::vector<std::string_view> trozos_sin_blancos(std::string_view texto) {
  std::vector<std::string_view> trozos;
  por_trozos_sin_blancos(texto, [&](size_t a, size_t b) { trozos.push_back(texto.substr(a, b - a)); });
  return trozos;
}

// The tokens before token `actual`, nearest first, down to `inferior`, stopping at the first
// gap that holds a line feed.
std::vector<size_t> tokens_anteriores_en_la_linea(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                  size_t inferior, size_t actual);

}  // namespace motor
