// The small tests with which the table column pass judges a category, a value and a label:
// the value class of a category, the three value shapes (telephone, code, numbered
// identifier), telephone labels, numeric dates, short names, known person names, the
// share of distinct values and the digit shape of a code.
//
// Thread rule: pure functions over constant tables; any thread may call.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/texto/huellas.h"

namespace motor {

inline constexpr uint8_t kSinClaseDeValor = 255;

// 0 telephones, 1 codes and most identifiers, 2 the numbered identifiers, 255 no class.
uint8_t clase_de_categoria(uint8_t categoria) noexcept;

// The telephone shape: digits, spaces, "()+-./" and no-break spaces, 7 to 15 digits, no
// date, no amount.
bool valor_de_telefono(std::string_view valor) noexcept;
// The code shape: at most 24 bytes and four words, ASCII letters, digits, "-./" and spaces,
// at least 6 digits, no three small letters in a row, no date, no amount.
bool valor_de_codigo(std::string_view valor) noexcept;
// The numbered-identifier shape: the digit core's range inside `valor` (from its first to
// its last ASCII digit, at least 8 digits) when the value passes, none otherwise.
std::optional<RangoDeBytes> nucleo_de_numero(std::string_view valor) noexcept;

// At least 4 bytes, the third-to-last "," or ".", the last two ASCII digits.
bool es_importe(std::string_view texto) noexcept;

// Whether the text, its trailing digits and "#-.:_ " dropped, folded to words, is one
// phrase of the telephone-label table.
bool es_rotulo_de_telefono(std::string_view texto, const TablaDeFrases& rotulos);

// Only ASCII digits and "-./" with three digit runs, year first (4, 1-2, 1-2) or last
// (1-2, 1-2, 2 or 4).
bool parece_fecha(std::string_view texto) noexcept;

// 1 to 4 words, at most 40 characters, letters, spaces, apostrophes, hyphens and full
// stops, and one word of two letters or more.
bool parece_nombre_breve(std::string_view texto) noexcept;

// Whether some run of two or more letters is a known given name or surname.
bool tiene_nombre_de_persona_conocido(std::string_view texto) noexcept;

// Distinct texts over texts (1 for a single text; 0 for none).
float proporcion_de_distintos(std::string_view texto, std::span<const RangoDeBytes> rangos);
// For each range, the index of the first range of the same text.
std::vector<uint32_t> primeras_iguales(std::string_view texto, std::span<const RangoDeBytes> rangos);
// proporcion_de_distintos of the ranges `primeras_iguales` gave `primeras` for.
float proporcion_de_distintos(std::span<const uint32_t> primeras);

// The text with every digit written "9", when it holds only digits, spaces, "-" and "/",
// 6 to 12 digits, and is no date.
std::optional<std::string> forma_numerica(std::string_view texto);
// Whether forma_numerica(texto) is `forma`, itself a form forma_numerica gave; no form is
// written out.
bool de_forma_numerica(std::string_view texto, std::string_view forma) noexcept;

}  // namespace motor
