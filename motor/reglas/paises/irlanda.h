// The Irish identifiers of the orchestrator's own walks: PPS-shaped numbers after their
// labels, scheme and licence numbers ending in L or F, court record numbers, Workplace
// Relations case references, charity numbers, nine-digit licence numbers, and the postcode
// (Eircode) walk. They run in a stage of their own whenever the Irish pack is on: after the
// United States walks when that pack is on too, in their place otherwise.
//
// Thread rule: pure functions of the run and of constant tables; any thread may call.
#pragma once

#include <string_view>

namespace motor {

struct CatalogoDeReglas;
struct PasadaDeLasReglas;

// Whether the token is one or two capitals A-Z whose lower case is a court or list code of
// the catalogue ("HC", "JR", "P").
bool es_codigo_de_tribunal(std::string_view ficha, const CatalogoDeReglas& catalogo) noexcept;

// The first walk (PPS-shaped numbers 96, 98 or 233; L or F numbers 92; court records 97;
// case references 99; charity numbers 90; nine-digit numbers 101) and then the postcode walk
// (91, 238, or 233 for a postcode-shaped code after a postcode label).
void buscar_identificadores_de_irlanda(PasadaDeLasReglas& pasada);

// The postcode walk alone.
void buscar_codigos_postales_de_irlanda(PasadaDeLasReglas& pasada);

}  // namespace motor
