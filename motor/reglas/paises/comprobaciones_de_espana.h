// The control characters of Spanish identifiers: the DNI and NIE letter, the CIF control of
// organisations, the two control digits of the social-security number, and the removal of
// a number abbreviation before a land-registry number. The rules find the candidates and
// give the spans; these only say whether the characters fit.
//
// Every identifier is compacted first, so a number written with dots, a hyphen or a space
// before its letter, or with a lower-case letter, reaches the checks as its plain form.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace motor {

// The identifier in capitals and digits only: spaces, "-", "." and "_" dropped, a-z raised.
// Any other character, an accented letter or anything outside ASCII, gives nothing: such a
// run is no identifier, and folding it would make one out of a word.
std::optional<std::string> compactar_identificador(std::string_view rango);

// The same compact form written into `destino`, for the callers that only want short ones:
// nothing too when it would not fit. A view into `destino`.
std::optional<std::string_view> compactar_identificador_en(std::string_view rango, std::span<char> destino) noexcept;

// The values of eight ASCII digits; nothing for another length or any other byte.
std::optional<std::array<uint8_t, 8>> digitos_de_dni(std::string_view ocho);

// Whether `letra` (a-z taken as capitals) is the control letter of eight digit values: the
// number modulo 23 indexes "TRWAGMYFPDXBNJZSQVHLCKE". Any other count fails. A NIE passes
// here once its leading X, Y or Z is written as 0, 1 or 2.
bool letra_de_dni_valida(std::span<const uint8_t> cifras, char letra) noexcept;

// Whether the CIF control fits: the first letter (a-z taken as capitals) one of
// "ABCDEFGHJNPQRSUVW", and the control character the letter ("JABCDEFGHI") or the digit of
// the control value, in the form the first letter asks for.
bool cif_valido(char primera, std::span<const uint8_t, 7> cifras, char control) noexcept;

// The values of the ASCII digits of the range, in order; every other byte is passed over, so
// "28/12345678/40" gives its twelve digits.
std::vector<uint8_t> valores_de_digitos(std::string_view rango);

// Whether twelve digit values are a social-security number: the first ten read as one
// number, modulo 97, equal the last two. Any other count fails.
bool nss_espanol_valido(std::span<const uint8_t> cifras) noexcept;

// The prefixes read before a land-registry number: the word "registral" after "finca", and
// the abbreviations of "número", in the order they are tried.
std::span<const std::string_view> prefijos_registrales() noexcept;
std::span<const std::string_view> abreviaturas_de_numero() noexcept;

// Moves `cursor` past its leading spaces and no-break spaces, then past the first prefix of
// the list that it starts with and that a space or no-break space follows (ASCII letters
// compared without case, every other byte exactly); at most one prefix goes per call.
// `desplazamiento` grows by the bytes skipped.
void quitar_prefijo_de_lista(std::string_view& cursor, size_t& desplazamiento,
                             std::span<const std::string_view> prefijos) noexcept;

}  // namespace motor
