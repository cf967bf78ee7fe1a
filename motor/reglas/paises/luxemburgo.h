// The Luxembourg block of the per-word loop, run for every word when the French or the German
// pack is on: the national identification number (matricule, thirteen digits with a Luhn and
// a Verhoeff digit, or eleven after a label), the eleven-digit company or tax number with a
// modulus-11 digit, the VAT number, the trade-register number, the registration plate, the
// cadastral parcel, the postcode with its locality and the mobile number.
//
// Offsets are bytes into UTF-8 text, ranges [inicio, fin).
//
// Thread rule: called on the run's thread; the Luxembourg signal keeps its answer in the run.
#pragma once

#include <cstddef>
#include <string_view>

namespace motor {

struct PasadaDeLasReglas;

// Appends the spans of word `palabra` and its neighbours (codes 182 to 187, 238, 240).
void identificadores_luxemburgueses_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
// Its checks one by one, for the shapes its dispatch hands each (the parts of its row in
// motor/reglas/etapas_de_las_reglas.cpp).
void matricula_luxemburguesa_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
void iva_luxemburgues_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
void registro_luxemburgues_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
void placa_luxemburguesa_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
void parcela_luxemburguesa_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
void codigo_postal_luxemburgues_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
void movil_luxemburgues_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);

// Whether the register of commerce is named in the 220 bytes before `posicion` ("registre
// de commerce", "Handelsregister", "RCS", "R.C.S.") and the word just before `posicion`
// introduces a number ("numéro", "Nr.", "sous").
bool mencion_del_registro(std::string_view texto, size_t posicion);

// Whether the first eight digits of a national identification number read as a birth date:
// year 1850 to 2100, month 1 to 12, day 1 to 31 (the month's length is not asked).
bool fecha_de_matricula_valida(std::string_view ocho_cifras) noexcept;

}  // namespace motor
