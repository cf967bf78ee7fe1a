// Austrian identifier checks in the per-word loop: the social-insurance number (ten
// digits with a check digit and a date of birth), the VAT number (ATU and eight digits),
// the company-register number (Firmenbuch), the tax number, registration plates,
// land-register references (cadastral community and deposit number), postcodes with
// their locality, a letter-and-eight-digit document number and court file numbers.
//
// The checks run in a fixed order for each word; the first that marks the word ends the
// block for it. Offsets are bytes into valid UTF-8 text; words are those of
// `palabras_del_texto`.
// Thread rule: pure apart from the Austria signal's answer kept in the run; any thread may call.
#pragma once

#include <cstddef>
#include <string_view>

namespace motor {

struct PasadaDeLasReglas;

// The Austrian block of the per-word loop, for word `palabra`.
void austriacos_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);

namespace paises {

// Ten digits d0..d9 of a social-insurance number: 3 7 9 _ 5 8 4 2 1 6 weights modulo 11
// give d3; a remainder of 10 is never valid.
bool svnr_austriaco_valido(std::string_view diez) noexcept;

// The eight digits after "ATU": the check digit (106 − s) mod 10 over the doubled-digit sum.
bool uid_austriaco_valido(std::string_view ocho) noexcept;

// The nine digits of a tax number: a Luhn-like sum over the first eight gives the ninth.
bool numero_fiscal_austriaco_valido(std::string_view nueve) noexcept;

}  // namespace paises
}  // namespace motor
