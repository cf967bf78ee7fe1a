// Canadian identifiers in the per-word loop: the social insurance number, the business
// number with its program accounts, provincial health-card numbers (Quebec, Ontario,
// British Columbia shapes) and the postal code. Most are bare digit strings whose Luhn or
// modulo-11 digit a random number passes one time in ten, so they are weighed against the
// words before them on their line (in English and French) and the Canadian signal of the
// whole text.
//
// Thread rule: pure apart from the Canada signal's answer kept in the run; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "motor/texto/plegado.h"
#include "motor/reglas/reconocedores/isin.h"  // luhn_valido, which the social insurance and business numbers use

namespace motor {

struct PasadaDeLasReglas;

void canadienses_de_la_palabra(PasadaDeLasReglas& p, size_t i);

// Whether ten digits beginning with "9" end in the weighted modulo-11 check digit of a
// provincial health number (weights 2, 4, 8, 5, 10, 9, 7, 3 over digits 2-9; a remainder
// of 1 never passes).
bool control_sanitario_de_nueve(std::string_view candidato) noexcept;

// How strongly the up to five words before word i on its line announce a health card:
// 2 for a provincial plan or a "carte santé", "assurance maladie", "personal health"; 1 for
// weaker words or "health card", "health number", "health no"; 0 otherwise.
uint8_t fuerza_del_contexto_sanitario(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t i);

}  // namespace motor
