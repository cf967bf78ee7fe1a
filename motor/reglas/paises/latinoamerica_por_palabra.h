// The Latin American identifiers of the Spanish block of the per-word loop: Mexico (CURP,
// RFC, CLABE, NSS), Argentina (CUIT/CUIL, CBU/CVU, dotted DNI, identity-document
// procedure number), Chile (RUT, plates), Colombia (NIT, identity numbers, plates,
// professional cards) and Peru (RUC, DNI, foreigner cards, plates, professional register
// numbers). Each recogniser is asked once per word index and only appends spans; most of
// these numbers are bare digit runs that a random number fits as easily, so the weaker
// shapes count only next to the words people write before them or in a text that points
// to the country.
//
// Thread rule: pure apart from the signals' answers kept in the run; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace motor {

struct PasadaDeLasReglas;

void mexicanos_de_la_palabra(PasadaDeLasReglas& p, size_t i);
void argentinos_de_la_palabra(PasadaDeLasReglas& p, size_t i);
void chilenos_de_la_palabra(PasadaDeLasReglas& p, size_t i);
// Its checks one by one, for the shapes its dispatch hands each (the parts of its row in
// motor/reglas/etapas_de_las_reglas.cpp).
void rut_chileno_de_la_palabra(PasadaDeLasReglas& p, size_t i);
void patente_chilena_de_la_palabra(PasadaDeLasReglas& p, size_t i);
void colombianos_de_la_palabra(PasadaDeLasReglas& p, size_t i);
// The same of colombianos_de_la_palabra.
void nit_colombiano_de_la_palabra(PasadaDeLasReglas& p, size_t i);
void identidad_colombiana_de_la_palabra(PasadaDeLasReglas& p, size_t i);
void placa_colombiana_de_la_palabra(PasadaDeLasReglas& p, size_t i);
void tarjeta_profesional_colombiana_de_la_palabra(PasadaDeLasReglas& p, size_t i);
void peruanos_de_la_palabra(PasadaDeLasReglas& p, size_t i);
// The same of peruanos_de_la_palabra.
void ruc_peruano_de_la_palabra(PasadaDeLasReglas& p, size_t i);
void dni_peruano_de_la_palabra(PasadaDeLasReglas& p, size_t i);
void carne_peruano_de_la_palabra(PasadaDeLasReglas& p, size_t i);
void placa_peruana_de_la_palabra(PasadaDeLasReglas& p, size_t i);
void colegiatura_peruana_de_la_palabra(PasadaDeLasReglas& p, size_t i);

// The shape of a Mexican RFC: 3 (companies) or 4 (people) initials A-Z, '&' or 'Ñ' in
// capitals, six digits, two capitals or digits and a last digit or 'A'; the generic codes
// for the public and for foreigners ("XAXX010101000", "XEXX010101000") are no one's.
bool tiene_forma_de_rfc(std::string_view palabra);

// The check of an Argentine CUIT/CUIL over its 11 digit values: weights 5, 4, 3, 2, 7, 6,
// 5, 4, 3, 2; a remainder of 1 is never valid, else the control is 0 for remainder 0 and
// 11 minus it otherwise.
bool cuit_valido(std::span<const uint8_t, 11> cifras) noexcept;

// The CBU/CVU checks over 22 digit values: weights 7, 1, 3, 9, 7, 1, 3 over digits 1-7 for
// digit 8, and 3, 9, 7, 1 repeated over digits 9-21 for digit 22.
bool cbu_valido(std::span<const uint8_t, 22> cifras) noexcept;

// The Mexican NSS check over 11 digit values: the Luhn doubling of the even places of
// digits 1-10 from the left gives digit 11.
bool nss_valido(std::span<const uint8_t, 11> cifras) noexcept;

// The CLABE bank codes this system knows: whether the first three digits name one.
bool banco_de_clabe_conocido(uint16_t codigo) noexcept;

}  // namespace motor
