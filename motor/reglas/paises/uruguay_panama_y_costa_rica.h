// The Uruguayan, Panamanian and Costa Rican recognisers of the per-word loop, run for every
// word when the Spanish pack is on. Their numbers look alike and like everything else (a
// Panamanian 8-123-456 is also a reference, a Costa Rican 3-101-123456 also a Panamanian
// shape, a Uruguayan card also a Chilean RUT), so each weighs the words before the value,
// the country signals of the text and, where there is one, a check digit before it pushes
// a span; a hit never stops the chain.
//
// Each function looks at word `palabra` of the run's word list and its neighbours and only
// appends spans to the run's list.
//
// Thread rule: called on the run's thread; the signals they ask keep their answers in the run.
#pragma once

#include <cstddef>

namespace motor {

struct PasadaDeLasReglas;

// Uruguayan identity card with its check digit (code 219).
void cedula_uruguaya_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
// Uruguayan tax registration number, twelve digits with "001" and a check digit (code 220).
void rut_uruguayo_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
// A code of three capitals and a number, the series of a civic credential (code 233), and
// the Uruguayan vehicle plate (code 221).
void codigos_con_letras_y_matriculas_uruguayas_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
// Panamanian cédula (174, and the people in its table row, 236), social-security number
// (177), RUC (175) and six-character plate (176).
void identificadores_panamenos_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
// Costa Rican cédulas of physical (215) and legal persons (216), foreigner numbers (217),
// vehicle plates (218) and postal codes followed by their place (238).
void numeros_costarricenses_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
// Its checks one by one, for the shapes its dispatch hands each (the parts of its row in
// motor/reglas/etapas_de_las_reglas.cpp).
void cedula_fisica_costarricense_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
void cedula_juridica_costarricense_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
void dimex_costarricense_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
void placa_costarricense_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
void codigo_postal_costarricense_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);

}  // namespace motor
