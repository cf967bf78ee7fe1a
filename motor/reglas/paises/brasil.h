// The Brazilian block of the orchestrator's per-word loop (Portuguese pack): the CPF and the
// CNPJ on their check digits, and the further Brazilian numbers that only their shape and
// a context word before them give away: RENAVAM, RG, CEP, PIS/PASEP, the health card (CNS),
// the voter's card, a random Pix key, bank branch and account, CNH and the vehicle plate;
// last, the registration number of a member of a professional council (CRM/SP 123456).
//
// Thread rule: reads only the run's text and words and constant built-in lists.
#pragma once

#include <cstddef>

namespace motor {

struct PasadaDeLasReglas;

// Every Brazilian recogniser on word `palabra`, in order; each only appends spans, and a
// hit never stops the others.
void brasilenos_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);

}  // namespace motor
