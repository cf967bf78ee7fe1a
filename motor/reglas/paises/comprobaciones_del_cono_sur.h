// Control characters of the Chilean, Uruguayan, Peruvian and Colombian identifiers, and the
// cell tests of Uruguayan number plates and identity cards. These numbers overlap: a
// Uruguayan identity card of seven digits and its check digit can also pass the Chilean RUT
// rule, which is why the callers weigh them against each other and against labels instead
// of trusting one control alone.
//
// Digits are ASCII digits; a control letter "K" may be written small. Input of the wrong
// shape gives false. Offsets are bytes into UTF-8 text.
//
// Thread rule: pure functions, apart from the run record's slot that the run form of
// `senales_fuertes_de_uruguay` fills.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace motor {
struct PasadaDeLasReglas;
}

namespace motor::paises {

// Chilean RUT: 1 to 8 digits, weights 2, 3, 4, 5, 6, 7, 2, 3 from the right, remainder r of
// 11; the control is "0" for r = 0, "K" for r = 1, else 11 - r.
bool rut_chileno_valido(std::string_view cifras, char control) noexcept;
// The same rule for at most 7 digits, read as filled with leading zeros to seven.
bool rut_chileno_de_siete_valido(std::string_view cifras, char control) noexcept;

// Uruguayan identity card: 6 or 7 digits (six read as with a leading zero), weights
// 2, 9, 8, 7, 6, 3, 4, control (10 - s mod 10) mod 10.
bool cedula_uruguaya_valida(std::string_view cifras, char control) noexcept;
// Uruguayan RUT: 12 digits whose places 9 to 11 are "001"; a remainder of 1 never passes.
bool rut_uruguayo_valido(std::string_view cifras) noexcept;

// Peruvian DNI: 8 digits; the control may be the digit or the letter the remainder names.
bool dni_peruano_valido(std::string_view cifras, char control) noexcept;
// Peruvian RUC: 11 digits, the last one the control.
bool ruc_peruano_valido(std::string_view cifras) noexcept;

// Colombian NIT: 1 to 15 digits and a control digit, prime weights from the right.
bool nit_colombiano_valido(std::string_view cifras, char control) noexcept;

// Whether a Uruguayan number plate ("ABC 1234" or "ABC1234", first letter A-S) ends one
// space before `n` and begins a cell of its line: the line starts with it (spaces and tabs
// aside), or a tab or two spaces stand before it.
bool matricula_uruguaya_en_celda(std::string_view texto, size_t n) noexcept;

// Whether, after at least one space at `posicion`, a date d/m/yyyy or a valid Uruguayan
// identity card "1234567-8" follows.
bool fecha_o_cedula_despues(std::string_view texto, size_t posicion) noexcept;

// The confidence of a Uruguayan identity card that no label before it settled: `cifras` its
// 6 or 7 digits, `control` its control character, `escrito` the candidate as written.
// With `con_encabezado`, `encabezado` is the header field of the candidate's column (what
// the cell-header routine found, or nothing); an identity-card phrase there gives 2. Else a
// seven-digit number gives 1, unless it is written with dots and a hyphen and is also a
// valid Chilean RUT, which a Chilean text would mean; anything else gives nothing.
std::optional<uint8_t> confianza_de_cedula_uruguaya(std::string_view cifras, char control, bool con_encabezado,
                                                    std::optional<std::string_view> encabezado,
                                                    std::string_view escrito);

// Whether the text is Uruguayan beyond doubt: the Uruguay context signal holds, a line reads
// as the heading of a vehicle list, and at least three plates begin cells of the text with a
// date or an identity card after them.
bool senales_fuertes_de_uruguay(std::string_view texto);
// The same for the run's text, its answers kept in the run as the context signals' are.
bool senales_fuertes_de_uruguay(const PasadaDeLasReglas& p);

}  // namespace motor::paises
