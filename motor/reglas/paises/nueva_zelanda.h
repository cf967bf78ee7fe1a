// New Zealand identifiers: the tax (IRD) number with its two-weighting check digit, the
// business number (NZBN, GS1 check digit), the National Health Index number (modulus 11 for
// the old layout, a check letter for the new one) and registration plates. Each needs a
// keyword among the few words before it on its line; plates also need the signs of New
// Zealand in the text, since their shape is a plain code anywhere else.
//
// Thread rule: pure apart from the New Zealand signal's answer kept in the run.
#pragma once

#include <cstddef>
#include <string_view>

namespace motor {

struct PasadaDeLasReglas;

// Whether 8 or 9 ASCII digits are a tax number whose last digit is its check digit (an
// 8-digit number is read with a leading 0).
bool ird_valido(std::string_view cifras) noexcept;

// Whether 13 ASCII digits end with their GS1 check digit.
bool nzbn_valido(std::string_view cifras) noexcept;

// Whether a 7-byte health index number ("ZAC5361", "ZAA12AB") ends with its check character.
bool nhi_valido(std::string_view nhi) noexcept;

// The New Zealand block of the per-word loop, for word `palabra`: codes 211 to 214.
void nueva_zelanda_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
// Its checks one by one, for the shapes its dispatch hands each (the parts of its row in
// motor/reglas/etapas_de_las_reglas.cpp): the numbers of a word of digits alone, both
// numbers of another word a digit opens, the health index and the plates.
void cifras_neozelandesas_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
void numeros_neozelandeses_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
void nhi_neozelandes_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
void matricula_neozelandesa_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);

}  // namespace motor
