// The closing stage of the rule orchestrator: the cross-category steps that run once every
// other pass has filled the span list, the switched-off filter, the merge and the filters
// of official references, the settling of code 234 by priority, and the assembly of the
// rules' result. Its steps are a table like the orchestrator's stages (etapas_de_las_reglas.h).
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/nucleo/tramo.h"

namespace motor {

// The built-in steps, in their fixed order.
std::span<const EtapaDeLasReglas> etapas_del_cierre() noexcept;

// Runs the closing steps `cierre` on `pasada` and leaves the finished result in
// `pasada.resultado`, list 1 sorted by start, then end.
void cerrar_las_reglas(std::span<const EtapaDeLasReglas> cierre, PasadaDeLasReglas& pasada);

// Whether a lower-cased text holds one of the built-in company phrases (a legal form or a
// firm phrase written after a company's name).
bool contiene_frase_de_empresa(std::string_view minusculas);

// Whether the text is one where the parliamentary file numbers appear: it holds one of
// the phrases of the Spanish parliament's papers, byte for byte.
bool es_texto_parlamentario(std::string_view texto) noexcept;

}  // namespace motor
