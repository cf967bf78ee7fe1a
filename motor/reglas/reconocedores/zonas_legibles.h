// Machine-readable zones of passports, identity cards and visas (ICAO Doc 9303): two lines
// of 44 (TD3) or 36 (TD2) characters, or three of 30 (TD1), in capitals, digits and the
// filler "<". Each field carries a 7-3-1 check digit, and a composite digit covers several
// fields at once; a zone whose digits all fit is a real one, and every line of it is personal
// data. These tests judge lines that the caller has already cut out of a text.
//
// A line shorter than the positions a test reads fails that test.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace motor {

// The value of a zone character: 0-9 for the digits, 10-35 for A-Z, 0 for "<"; none for
// any other character.
std::optional<uint8_t> valor_mrz(char c) noexcept;

// The 7-3-1 check digit of a field (sum of value times 7, 3, 1 repeating, modulo 10), or none
// when the field holds a character outside the zone's set.
std::optional<uint8_t> digito_de_control_mrz(std::string_view campo) noexcept;

// Positions 0-27 of a TD2 or TD3 second line: document number with its check digit (or "<"
// for none), nationality, birth date, sex ("<", "F", "M" or "X") and expiry date.
bool mrz_datos_basicos_validos(std::string_view linea) noexcept;

// The composite check digit of a TD3 second line (44 characters, with the check of the
// personal number at 42) or of a TD2 one (any other length of at least 36).
bool mrz_compuesto_valido(std::string_view linea) noexcept;

// A six-digit date [inicio, fin) of plausible month and day whose check digit stands at `fin`.
bool mrz_fecha_valida(std::string_view linea, size_t inicio, size_t fin) noexcept;

// Whether the check digit over the slices read as one field (the weights run on across
// their boundaries) is the digit `control`. Callers hand in up to four slices.
bool mrz_compuesto_de_tramos(std::span<const std::string_view> tramos, char control) noexcept;

}  // namespace motor
