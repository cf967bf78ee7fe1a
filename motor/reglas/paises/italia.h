// The Italian identifiers of the codes-and-references pass, tried on one word at a time:
// those the word itself decides (the tax code and the health card on their check
// characters, the VAT number with its prefix, and code shapes a label must announce) and
// those that need the words around it, a date inside the number or the page's layout
// (land-register references, a file number carrying a year, court numbers, dated protocol
// numbers, driving licences under field 5 of the licence, booking codes among travel words).
//
// Offsets are bytes into valid UTF-8 text; word lists are those of `palabras_del_texto`.
// Thread rule: reads only its arguments and constant built-in tables; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/plegado.h"
#include "motor/nucleo/tramo.h"
#include "motor/reglas/reconocedores/isin.h"

namespace motor {

struct CatalogoDeReglas;
struct PasadaDeLasReglas;

// Every Italian recogniser on word i, in the pass's order, each appending at most one span.
void italianos_de_la_palabra(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i,
                             const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos);
// The same with the same answers when `pasada` is the run whose text and words these are:
// the labels before a word are then read through the run's memory of phrase windows.
void italianos_de_la_palabra(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i,
                             const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos,
                             const PasadaDeLasReglas* pasada);

// What a walk that asks every word in turn keeps from one word to the next: whether the
// word after the last one asked is a digit-group code, which the land-register rule asks of
// both. Start from a fresh record for each walk over a word list.
// The walk may also lend its answers of the land-register and licence labels, kept by the
// bytes of the window before each word asked (motor/reglas/paises/respuestas_por_ventana.h).
class RespuestasPorVentana;
struct MemoriaItaliana {
  size_t codigo_de_grupos_de = SIZE_MAX;  // the word the answer is about
  bool es_codigo_de_grupos = false;
  RespuestasPorVentana* rotulos = nullptr;
  // The word whose shapes, and those of the words after it, allow a land-register series,
  // as the walk's test below found on handing the word over, and the gap after which is a
  // series' gap (hueco_de_serie_posible): the rule takes both answers instead of reading
  // the same shapes and bytes again. The walk hands such a word over only after reading both.
  size_t serie_posible_en = SIZE_MAX;
  // Whether the cadastral label's table has no phrase that a number right before the word
  // may end (`sin_frase_tras_cifras`), read on the first word that asks (-1: not yet).
  int8_t hoja_sin_frase_tras_cifras = -1;
};
// The same with the walk's record.
void italianos_de_la_palabra(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i,
                             const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos,
                             const PasadaDeLasReglas* pasada, MemoriaItaliana* memoria);

// False only where `italianos_de_la_palabra` pushes nothing for word i, which opens with the
// digit `primera`, as `formas` (the shapes of the words) tell without the bytes: the codes
// that open with a digit take a few lengths alone, but for the health card (its join opens
// with an 8), the court reference and the cadastral series, whose shapes are read here.
// With `memoria`, it notes there that the series' shapes allow word i when they are what
// hands it over; the caller then reads the gap after the word, and hands the word over only
// where that gap is a series' gap.
bool puede_abrir_codigo_con_cifra(std::span<const FormaDePalabra> formas, size_t i, char primera,
                                  MemoriaItaliana* memoria = nullptr) noexcept;

// False where the walk after code i to the next code of a series stops at its first gap:
// one past six bytes, or with an ASCII byte other than those of a series' gap, " (),-.:;<>",
// as a tab or a line break between the columns of a table. Other characters are left to
// the walk.
bool hueco_de_serie_posible(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i) noexcept;

namespace paises {

// The 16-character tax code (codice fiscale), either case: the shape of surname, name,
// year, month letter, day (41-71 for women), town and check letter, digit places possibly
// written with their replacement letters (omocodia), and the check letter.
bool codice_fiscale_valido(std::string_view codigo) noexcept;

// The Luhn rule of the card-like numbers, shared with the other packs.
using motor::luhn_valido;

}  // namespace paises
}  // namespace motor
