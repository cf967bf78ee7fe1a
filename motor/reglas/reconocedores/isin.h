// International securities identification numbers (ISO 6166): twelve characters, a country
// prefix, nine letters or digits and a Luhn check digit over the letters read as numbers.
// Statements and contracts carry them; the check alone is strong enough to need no label.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace motor {

// The Luhn sum of digit values 0-9 read from the right: the rightmost digit as it is, the
// next one doubled (less 9 when that reaches 10), and so on alternately. A number passes
// the Luhn check when its sum is a multiple of 10.
uint32_t suma_de_luhn(std::span<const uint8_t> cifras) noexcept;

// Whether the ASCII digits pass the Luhn check; false for the empty string or any other byte.
bool luhn_valido(std::string_view cifras) noexcept;

// Whether two capitals are an ISIN country prefix: an ISO 3166-1 alpha-2 code, or "XS"
// (international securities) or "EU".
bool es_prefijo_de_isin(std::string_view prefijo) noexcept;

// The shape a candidate must have before its check is worth computing: 12 bytes, a prefix
// of the list, nine capitals or digits, a final digit.
bool tiene_forma_de_isin(std::string_view candidato) noexcept;

struct ComprobacionDeIsin {
  bool valido = false;
  uint32_t suma = 0;  // the Luhn sum of the expanded digits
};

// The Luhn check of 12 characters, each digit kept and each capital written as the two
// digits of its value (A = 10 ... Z = 35). Any other character, or another length, fails.
ComprobacionDeIsin isin_valido(std::string_view isin) noexcept;

}  // namespace motor
