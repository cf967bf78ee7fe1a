// The small frame tests of the national identifier rules: what stands right before and after
// a candidate, whether a stretch holds only digits or only letters, how digit groups written
// apart are joined, and where a field of a line begins. A candidate that passes its check
// digit still has to stand on clean borders, and these answer that the same way for every
// country.
//
// "Letter or digit" means an ASCII letter or digit, a character from U+00AA with the Unicode
// Alphabetic property, or one from U+00B2 of a numeric general category; where a test says
// ASCII, only A-Z, a-z and 0-9 count. "One space" is one space of any width (U+0020, U+00A0,
// U+2000-U+200A, U+202F, U+205F, U+3000), never a tab or a line break.
//
// Offsets are bytes into valid UTF-8 text, on character boundaries, ranges [desde, hasta).
// Token lists are those of `palabras_del_texto`. Every routine is pure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/texto/plegado.h"

namespace motor {

// ---- Classes ----

// A letter or digit as above: `es_letra` or `es_digito`, with the ASCII answer inline.
inline bool es_letra_o_cifra(char32_t c) noexcept {
  if (c < 0x80) return (c | 0x20) - U'a' < 26 || c - U'0' < 10;
  return es_letra(c) || es_digito(c);
}

// ---- Neighbours ----

// Whether the character at `posicion` is a letter or digit; false at the end of the text.
bool empieza_por_alfanumerico(std::string_view texto, size_t posicion) noexcept;
// Whether the character just before `posicion` is a letter or digit; false at 0.
bool alfanumerico_antes(std::string_view texto, size_t posicion) noexcept;
// Whether the character at `posicion` is an ASCII letter or digit.
bool alfanumerico_ascii_en(std::string_view texto, size_t posicion) noexcept;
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

// Whether every byte of [desde, hasta) is an ASCII digit; true for an empty range.
bool solo_digitos(std::string_view texto, size_t desde, size_t hasta) noexcept;
// Whether [s, e) stands one space after token i and holds ASCII digits only.
bool siguiente_en_digitos(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i, size_t s,
                          size_t e) noexcept;
// Whether exactly one space lies between `fin_anterior` and `inicio_siguiente`.
bool separado_por_un_espacio(std::string_view texto, size_t fin_anterior, size_t inicio_siguiente) noexcept;
// Whether [s, e) stands one space after token i and holds capitals A-Z only.
bool mayusculas_tras_un_espacio(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i, size_t s,
                                size_t e) noexcept;
// Whether some byte of the range, or of either range, is not an ASCII digit.
bool hay_no_digito(std::string_view rango) noexcept;
bool hay_no_digito(std::string_view primero, std::string_view segundo) noexcept;
// Whether some character is neither an ASCII letter nor an Alphabetic character from U+00AA.
bool hay_no_letra(std::string_view texto) noexcept;
// Whether `byte` occurs in the range.
bool contiene_byte(char byte, std::string_view rango) noexcept;

// ---- Builders ----

// Every character through `plegar_caracter`, and only the ASCII letters and digits kept.
std::string solo_alfanumericos_plegados(std::string_view rango);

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

// Calls `cada(inicio, fin)` for every maximal run of characters that are no white space
// (Unicode White_Space); `trozos_sin_blancos` gives those runs as views into the text.
template <typename Cada>
void por_trozos_sin_blancos(std::string_view texto, Cada&& cada) {
  size_t inicio = 0;
  bool dentro = false;
  for (size_t p = 0; p < texto.size();) {
    size_t sig = 0;
    const bool blanco = es_espacio(leer_caracter(texto, p, &sig));
    if (blanco && dentro) cada(inicio, p);
    if (!blanco && !dentro) inicio = p;
    dentro = !blanco;
    p = sig;
  }
  if (dentro) cada(inicio, texto.size());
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

// Whether `texto` is exactly `literal`, a space of the literal matching one space of any
// width (not a tab) and a line break of the literal any run of spaces and tabs before it.
bool coincide_con_espacios_flexibles(std::string_view texto, std::string_view literal) noexcept;

}  // namespace motor
