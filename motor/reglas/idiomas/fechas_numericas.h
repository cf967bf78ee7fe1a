// Dates written with digits, found where a phrase in front says that a date follows: a
// letter's dateline ("Madrid, a 14 de marzo de 2025"), a form field ("Fecha de nacimiento:
// 31/12/1980"), a weekday ("Montag, 5. März 2020"). The passes hand in their own phrase
// lists and month names; every span found here is the date alone (category 235,
// confidence 1), never the phrase or the place before it.
//
// Thread rule: pure functions over the lists handed in; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/texto/plegado.h"
#include "motor/texto/velo.h"

namespace motor {

// One source of a word-list chain: a plain slice of folded words, or a built-in veiled
// list of folded words.
struct FuenteDePalabras {
  std::span<const std::string_view> palabras;
  const ListaVelada* velada = nullptr;
};

// The sources of a chain, tried in order.
using CadenaDeListas = std::span<const FuenteDePalabras>;

// Whether the token, folded (accents off, A-Z lowered, combining marks skipped), equals a
// word of one of the chain's sources.
bool es_palabra_de_lista(CadenaDeListas cadena, std::string_view token) noexcept;

struct FechaNumerica {
  bool es_fecha = false;
  size_t fin = 0;  // end offset of the date
};

// A year of a date: 1900 to 2099, a fixed bound so that a text gives the same dates on
// every day.
inline constexpr unsigned kPrimerAnioDeFecha = 1900;
inline constexpr unsigned kUltimoAnioDeFecha = 2099;

// The date that starts at token i: a token of three digit groups split by "/", "-" or "."
// (31/12/2020, 2020-12-31; a first group of 32 or more is the year), or a day, an optional
// "de", a month of `meses`, an optional "de" and a year (5. März 2020, 14 de marzo de 2025).
// The day may carry the ordinal mark of its language: 1er, 1º, 3rd.
FechaNumerica es_fecha_numerica(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                CadenaDeListas meses);

// The date right after a phrase of `frases` that starts at token i (the longest phrase of
// at most five tokens and 30 bytes, then a gap of at most 4 bytes without a line feed).
// Appends at most one span.
void fecha_tras_frase(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                      const ListaVelada& frases, CadenaDeListas meses, std::vector<Tramo>& tramos);

// What `fecha_tras_par_de_palabras` asks the pass: whether a person's name stands right
// before token i, judged with the pass's phrase callback (`buscar_nombre_antes_del_token`
// of the pass, which walks back over the words the callback reports as a known phrase).
struct NombreAntesDelToken {
  const void* contexto = nullptr;
  bool (*buscar)(const void* contexto, std::string_view texto, std::span<const TramoDePalabra> fichas,
                 size_t i) = nullptr;
};

// A two-word phrase of `frases` at token i ("firmado en", "signed at") at a line start, or
// after a comma that follows a person's name, then a place and the connector word before a
// date ("Firmado en Madrid, a 14 de marzo de 2025"). Appends at most one span.
void fecha_tras_par_de_palabras(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                const ListaVelada& frases, std::string_view conector, CadenaDeListas meses,
                                const NombreAntesDelToken& nombre_antes, std::vector<Tramo>& tramos);

// The date at token a, or after a place of at most six words and the connector word
// ("Madrid, a 5 de marzo de 2020"): its start and end offsets, or none.
std::optional<RangoDeBytes> fecha_tras_lugar(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t a,
                                             std::string_view conector, CadenaDeListas meses);

// What one language's pass hands to the routines above: its month names, its introducing
// phrases (date labels and weekday names), its two-word signing phrases and the connector
// word between a place and a date. Built-in lists, constant for the process's life.
struct FechasDelIdioma {
  FuenteDePalabras meses;
  const ListaVelada* frases;
  const ListaVelada* pares;
  std::string_view conector;

  CadenaDeListas cadena_de_meses() const noexcept { return {&meses, 1}; }
};

// The pass languages, in the order the orchestrator runs them.
enum class IdiomaDeFechas : uint8_t { Espanol, Ingles, Portugues, Frances, Italiano, Aleman };

const FechasDelIdioma& fechas_del_idioma(IdiomaDeFechas idioma) noexcept;

}  // namespace motor
