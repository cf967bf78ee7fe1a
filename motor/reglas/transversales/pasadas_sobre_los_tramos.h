// The passes that revisit the span list once the number candidates are checked: spans that
// only make sense once others are known (further mentions of a name already found), and the
// removal of weak spans that collide with stronger ones.
#pragma once

#include <string_view>
#include <vector>

#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/nucleo/tramo.h"
#include "motor/texto/huellas.h"

namespace motor {

// The account phrase table of the Australian account number (built once, on first use).
const TablaDeFrases& frases_de_cuenta_australiana();

// For every branch code (category 232): of the number candidates of at most ten digits
// within 240 bytes before or after it (the one starting with it aside), the nearest one that
// only tabs, spaces and '/' part from it, or that `frases_de_cuenta` announces, is pushed as
// an Australian account number (category 123) of confidence 1.
void cuentas_junto_a_codigos_de_sucursal(std::string_view texto, std::vector<Tramo>& tramos,
                                         const TablaDeFrases& frases_de_cuenta);

// Every capitalised full name set off by commas ("the lawyer, John Smith, said") whose comma
// follows a role term (the word before it with an elided "l'", the term after a linking word,
// or a two-word term after one) and that no person span overlaps, pushed as a person of
// confidence 1.
void nombres_entre_comas(std::string_view texto, std::vector<Tramo>& tramos);

// A business number pushed on its shape alone (confidence 1) that overlaps a span of any
// other kind is dropped; the list keeps its order.
void quitar_numeros_de_empresa_debiles(std::vector<Tramo>& tramos);

// The distinctive capitalised words of the person spans that the text also writes as a
// possessive ("Smith's"), and then every whole-word occurrence of them written in small
// letters ("smith") that touches no covered byte, pushed as a person of confidence 1.
void menciones_de_nombres_posesivos(std::string_view texto, std::vector<Tramo>& tramos);

// An address span starts back on the unit or floor part written just before it, up to 32
// bytes back over spaces, commas, slashes and line ends ("Apt 3B, 120 Main Street", "Piso 3,
// Calle Mayor 5", "Unit 7 / 45 George Street"): the part must open with a capitalised unit
// or floor word and hold only such words and house or door numbers, and no other span (an
// address included) may lie in it.
void empezar_direcciones_antes(std::string_view texto, std::vector<Tramo>& tramos);

// Every address span into which a telephone span reaches from inside and runs past its end
// is dropped: the postcode and place were a piece of the number.
void quitar_direcciones_cortadas_por_telefonos(std::vector<Tramo>& tramos);

// The passes as stages of the orchestrator.
void etapa_de_cuentas_junto_a_codigos_de_sucursal(PasadaDeLasReglas& p);
void etapa_de_numeros_de_empresa_debiles(PasadaDeLasReglas& p);
void etapa_de_nombres_entre_comas(PasadaDeLasReglas& p);
void etapa_de_menciones_posesivas(PasadaDeLasReglas& p);
void etapa_de_inicios_de_direcciones(PasadaDeLasReglas& p);
void etapa_de_direcciones_cortadas_por_telefonos(PasadaDeLasReglas& p);

}  // namespace motor
