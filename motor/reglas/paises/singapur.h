// Singapore identifiers: identity-card and foreign identification numbers (NRIC, FIN) with
// their check letter, entity numbers (UEN, three forms with check characters) and GST
// registration numbers, vehicle registration marks with their check letter, and postcodes
// after a Singapore cue. A number needs a keyword among the few words before it on its
// line; without one, only a number whose check holds in a text that points to Singapore is
// taken, and then with the lesser confidence.
//
// Thread rule: pure apart from the Singapore signal's answer kept in the run.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace motor {

struct PasadaDeLasReglas;

namespace paises {

// The check letter of an identity number from its first letter (S, T, F, G or M) and its
// seven digits; nothing for another first letter or anything but seven ASCII digits.
std::optional<char> letra_de_control_de_identidad(char primera, std::string_view siete) noexcept;

// Whether an entity number of 9 or 10 ASCII characters ends with its check character.
bool control_de_entidad_valido(std::string_view candidato) noexcept;

// The check letter of a vehicle mark from its prefix letters and its digits (only the last
// two letters and the last four digits count, right-aligned).
char letra_de_control_de_matricula(std::string_view letras, std::string_view cifras) noexcept;

// The Singapore block of the per-word loop, for word `palabra`: codes 208 to 210 and 238.
void singapur_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
// Its checks one by one, for the shapes its dispatch hands each (the parts of its row in
// motor/reglas/etapas_de_las_reglas.cpp).
void identidad_de_singapur_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
void entidad_de_singapur_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
void matricula_de_singapur_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
void codigo_postal_de_singapur_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);

}  // namespace paises
}  // namespace motor
