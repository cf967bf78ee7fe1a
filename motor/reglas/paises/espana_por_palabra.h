// The Spanish block of the per-word loop, run only when the Spanish rules are on: the DNI
// with its check letter (alone, glued to its "DNI" label, or with the letter written
// apart), the social-security number written with slashes, the NIE, an identity number
// announced by a document phrase, the CIF of organisations, the K, L and M tax numbers,
// and the number of a land-registry entry after "finca" or "folio real".
//
// Each function looks at word `palabra` of the run's word list (and its neighbours) and
// only appends spans.
#pragma once

#include <cstddef>

namespace motor {

struct PasadaDeLasReglas;

// DNI: eight digits and the check letter, or "DNI", "NIE", "NIF" glued before them, or the
// letter as the next word after a DNI phrase.
void dni_de_la_palabra(PasadaDeLasReglas& p, size_t palabra);

// Social-security number: province, number and control digits joined by slashes.
void seguridad_social_de_la_palabra(PasadaDeLasReglas& p, size_t palabra);

// NIE, identity number after a document phrase, CIF, K/L/M tax number, land-registry number.
void identidad_fiscal_y_registral_de_la_palabra(PasadaDeLasReglas& p, size_t palabra);

}  // namespace motor
