// The pieces of a date written in a text as the date recogniser reads them: a numeric date
// in one word ("31/12/1999", "1999-12-31", "12/31/1999"), a month name, a year. A written
// date is found only after a phrase that announces one, so these tests stay plain.
//
// Bytes of valid UTF-8; a digit is an ASCII digit. Thread rule: pure functions of their
// arguments and of the built-in month list; any thread may call.
#pragma once

#include <string_view>

namespace motor {

// A run of ASCII digits whose value is 1900 to 2030.
bool es_anio_de_fecha(std::string_view ficha) noexcept;

// Three pieces of ASCII digits a, b, c split by "/", "-" or ".": a year, a month 1-12 and a
// day 1-31 (a 32 or more); a day 13-31, a month and a year; or a month 1-12, a day 1-31 and
// a year. So 31/12/1999, 1999-12-31 and 12/31/1999 are dates, 32/12/1999 is not.
bool es_fecha_numerica_escrita(std::string_view ficha) noexcept;

// Whether the word, folded (accents off, case ignored), is a month name or abbreviation of
// the built-in month list: Spanish, Catalan, English.
bool es_mes_de_fecha(std::string_view palabra);

}  // namespace motor
