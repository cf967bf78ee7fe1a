// Shape tests on one token that the language-independent recognisers share: does it look
// like a reference code rather than a word, a plain number, a date, a year, an ordinal or
// a version number; is it the 18-character code layout that stays out of the references;
// does it read as a numeric date. They look at the token's bytes only: a caller still
// asks for a context phrase before it pushes anything.
//
// A letter is an ASCII letter and a digit an ASCII digit unless said otherwise. Every
// routine is pure and allocates nothing but a few small values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/texto/formas_de_palabras.h"

namespace motor {

// 3 to 25 bytes of letters, digits, "-", "." and "/", starting with a letter or digit,
// holding a digit (with a letter) or a run of four digits (without), and not a version
// number ("V3.12"), a number-hyphen-word ("15-enero"), an ordinal or decade ("21st",
// "1990s") nor a year or numeric date ("2021-05-12").
bool parece_codigo_de_referencia(std::string_view ficha) noexcept;
// The same for word i of a run's word list: a word whose shape shows no digit is answered
// without reading it, as no such word is a reference code, and any other is read once for
// the whole run, whichever recogniser asks. Inline, since the recognisers ask it of nearly
// every word with a digit and most asks find the answer kept: only the first read is a call.
bool parece_codigo_de_referencia_leido(const PasadaDeLasReglas& p, size_t i);
// What a reference code's shape needs: 3 to 25 bytes of ASCII letters, digits, "-", "." and
// "/", with a digit; without a letter, five bytes and four digits at least. Most words with
// a digit fail it: a walk that asks it first asks the run's record only of those that pass,
// and a word it turns away costs no call.
inline bool forma_de_codigo_de_referencia(const FormaDePalabra& f) noexcept {
  if (f.largo < 3 || f.largo > 25 || (f.rasgos & kRasgoCifra) == 0) return false;
  if ((f.rasgos & (kRasgoNoAscii | kRasgoArroba | kRasgoOtro)) != 0) return false;
  return (f.rasgos & (kRasgoMayuscula | kRasgoMinuscula)) != 0 || (f.largo >= 5 && f.cifras >= 4);
}
inline bool parece_codigo_de_referencia(const PasadaDeLasReglas& p, size_t i) {
  if (p.formas.size() == p.palabras.size() && (p.formas[i].rasgos & kRasgoCifra) == 0) return false;
  const std::vector<uint8_t>& vistos = p.codigos_de_referencia;
  if (vistos.size() == p.palabras.size() && vistos[i] != 0) return vistos[i] == 2;
  return parece_codigo_de_referencia_leido(p, i);
}

// A year 1900-2100 of four digits, or two or three pieces of 1 to 4 digits joined by "-",
// "." or "/" that read as month and year, a year span ("2020-21"), a year and month, or a
// full date with the day first or the year first.
bool parece_fecha_o_anio(std::string_view ficha) noexcept;

// Leading digits and a suffix of an ordinal or a decade: one or two digits with "st",
// "nd", "rd", "th", "er", "re", "nde" (two digits also "s"), four digits with "s" or "er".
bool parece_ordinal(std::string_view ficha) noexcept;

// One to three digits, "-", and at least three lower-case letters to the end ("15-enero").
bool es_cifras_guion_palabra(std::string_view ficha) noexcept;

// 18 bytes: two digits, two capitals, then fourteen letters of either case or digits.
bool codigo_de_dieciocho_caracteres(std::string_view ficha) noexcept;

// Whether the token reads as a date: four digits giving a year from 1900 to 2100; two
// pieces of digits joined by "-", "." or "/" giving a month and a year in either order,
// or a year span (2019-20, 2019-2020); three such pieces giving year, month, day or day,
// month, year (month 1-12, day 1-31, year 1900-2100).
bool parece_fecha_numerica(std::string_view ficha) noexcept;

// The text without the characters of `conjunto` at its end.
std::string_view recortar_al_final(std::string_view texto, std::string_view conjunto) noexcept;

// The same as `inicio_con_rotulo_de_mayusculas` below where a ":" stands at `inicio` - 1.
size_t inicio_con_rotulo_tras_dos_puntos(std::string_view texto, size_t inicio) noexcept;

// Where a candidate starting at `inicio` begins when it takes in a short capital label
// written before it with a colon ("REF:AB123456", "INV:ABC12345"): the first of the 2 to 6
// capitals A-Z that stand right before the ":" at `inicio` - 1, when the text start or a
// tab, line feed, form feed, carriage return or space comes before them; `inicio` itself
// otherwise. Nearly every candidate has no colon right before it: that byte answers inline.
inline size_t inicio_con_rotulo_de_mayusculas(std::string_view texto, size_t inicio) noexcept {
  if (inicio < 1 || inicio > texto.size() || texto[inicio - 1] != ':') return inicio;
  return inicio_con_rotulo_tras_dos_puntos(texto, inicio);
}

}  // namespace motor
