// Mexico's population registry code (CURP) and interbank account number (CLABE). Both carry
// enough structure, a dated and placed code with a weighted check digit, an account with a
// bank prefix and a 3-7-1 check digit, to be recognised without any country context.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/nucleo/tramo.h"

namespace motor {

inline constexpr uint8_t kCategoriaCurp = categoria::kMxCurp;
inline constexpr uint8_t kCategoriaClabe = categoria::kMxClabe;

// Checks [inicio, fin) of the text and, when it is a CURP, appends its span with category `kMxCurp`
// and confidence 2. A caller that only wants the verdict passes an empty scratch list.
void comprobar_curp(std::string_view texto, size_t inicio, size_t fin, std::vector<Tramo>& tramos);

// The parts of the CURP check, each on its own characters:
// six digits of a birth date, the month 01-12 and the day 01-31 (not held against the month);
bool fecha_de_curp_valida(std::string_view seis) noexcept;
// two capitals of a state, or "NE" for one born abroad;
bool estado_de_curp_valido(std::string_view dos) noexcept;
// an ASCII capital that is no vowel (the inner consonants of the names);
bool consonante_de_curp(char c) noexcept;
// 18 characters whose last is the weighted check digit of the first 17 (0-9, A-N, Ñ, O-Z
// valued 0 to 36, weights 18 down to 2); any other character fails.
bool digito_de_curp_valido(std::string_view dieciocho) noexcept;

// Whether the last of 18 digit values is the CLABE check digit: weights 3, 7, 1 repeated,
// each product taken modulo 10.
bool clabe_valida(std::span<const uint8_t, 18> cifras) noexcept;

// The three-digit codes of the institutions a CLABE may start with.
std::span<const uint16_t> codigos_de_bancos_de_clabe() noexcept;

// Whether `valor` occurs in the list; the same answer as a plain linear search.
bool esta_en_lista_de_codigos(uint16_t valor, std::span<const uint16_t> lista) noexcept;

}  // namespace motor
