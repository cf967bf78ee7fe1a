// The check and shape tests of two kinds of registration numbers that carry no country of
// their own in the category table: the vehicle identification number (ISO 3779, with the
// check character of its ninth position) and the customs registration number that starts
// with the code of the country that issued it (the EORI number: DE, ES, FR, GB, XI, IE, IT,
// PT), with the Portuguese tax number's check digit it embeds.
//
// Bytes only: a letter is an ASCII letter and a digit an ASCII digit. Every routine is pure
// and allocates nothing.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace motor {

// 17 ASCII letters and digits, neither all digits nor all letters, without I, O or Q
// (small letters read as capitals), whose ninth character is the check character: the sum
// of the character values (digits as themselves, A-H 1-8, J-N 1-5, P 7, R 9, S-Z 2-9)
// times the weights 8 7 6 5 4 3 2 10 0 9 8 7 6 5 4 3 2, modulo 11, "X" for 10.
bool bastidor_con_cifra_de_control(std::string_view ficha) noexcept;

// The Portuguese tax number's check: nine digit values, the first eight weighted 9 down to
// 2; with r the sum modulo 11 the ninth is 0 when r < 2 and 11 - r otherwise.
bool validar_nif_portugues(std::span<const uint8_t, 9> cifras) noexcept;

// Whether the token has the layout of a customs registration number of one of the known
// issuing countries: 9 to 17 bytes, two capitals of the country and then, by country,
//   DE  digits;                  ES  11 bytes, nine capitals or digits, at least 7 digits;
//   FR  16 bytes of digits;      GB, XI  14 or 17 bytes of digits;
//   IE  10 or 11 bytes, seven digits then capitals;   IT  13 bytes of digits;
//   PT  11 bytes, a Portuguese tax number that passes its check.
// The third byte is a digit, except that a Spanish number may have a capital there.
bool forma_de_registro_con_prefijo_de_pais(std::string_view ficha) noexcept;

}  // namespace motor
