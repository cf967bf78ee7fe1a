// Check digits of four national numbers and one code layout:
// - the Portuguese tax number (NIF of people, NIPC of companies): mod 11, weights 9 to 2;
// - the Portuguese social-security number (NISS): 1 or 2 first, weights 29 to 2 over ten
//   digits, the eleventh 9 minus the sum's last digit;
// - the German tax identifier (Steuer-ID): exactly one digit value repeated two or three
//   times among the first ten, never three in a row, and an ISO 7064 MOD 11,10 check digit;
// - a British ten-digit number that begins with a day and a month (the Scottish CHI
//   number): mod 11 with weights 10 to 2, with the Luhn sum as the fallback;
// - an 18-character code (two digits, two capitals, fourteen letters or digits) that is a
//   product or file code and must stay out of the reference category.
// The rules find the candidates and give their spans; these say whether the digits fit.
// The German tax identifier also has a pass of its own that takes a number only after a
// tax-identifier label.
//
// Digit values are 0-9 in text order; every test answers false for the wrong count.
// Thread rule: pure functions over constant built-in tables; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "motor/nucleo/candidato_numerico.h"
#include "motor/nucleo/tramo.h"

namespace motor::paises {

// Portuguese NIF/NIPC: s = 9·d1 + ... + 2·d8; check 0 when s mod 11 < 2, else 11 − r.
bool nif_portugues_valido(const uint8_t* cifras, size_t cuantas) noexcept;

// Portuguese NISS: eleven digits, d1 1 (a person) or 2 (a body); s = 29·d1 + 23·d2 + 19·d3
// + 17·d4 + 13·d5 + 11·d6 + 7·d7 + 5·d8 + 3·d9 + 2·d10; d11 = 9 − (s mod 10).
bool niss_portugues_valido(const uint8_t* cifras, size_t cuantas) noexcept;

// German Steuer-ID: d1 not 0; among d1-d10 exactly one value occurs more than once, two or
// three times, and a threefold one never three times in a row; d11 by ISO 7064 MOD 11,10.
bool id_fiscal_aleman_valido(const uint8_t* cifras, size_t cuantas) noexcept;

// A ten-digit number that starts with a day 01-31 and a month 01-12 and whose last digit
// fits mod 11 (weights 10 to 2) or, failing that, the Luhn sum. Reads ten values.
bool numero_de_diez_con_fecha_valido(const uint8_t* cifras) noexcept;

// Two ASCII digits, two capitals A-Z, then fourteen ASCII letters or digits; 18 bytes only.
bool forma_de_codigo_de_18(const char* bytes, size_t largo) noexcept;

// Whether the last word before `posicion` on its line, folded, is one of the words that
// show the number after it is no personal number ("page", "invoice", "Rechnung", ...).
bool palabra_anterior_excluye(std::string_view texto, size_t posicion);

// Pushes the candidate as a German tax identifier (category `kDeIdFiscal`, confidence 1) when its
// eleven digits pass the check, a tax-identifier label stands in the 48 characters before
// it, no phrase that rules it out stands there, and the word just before it is not one of
// `palabra_anterior_excluye`. Pushes at most one span.
void detectar_id_fiscal_aleman(std::string_view texto, const CandidatoNumerico& candidato,
                               std::vector<Tramo>& tramos);

}  // namespace motor::paises
