// The rule orchestrator: one pass over one text that runs every rule recogniser of the
// engine in a fixed order and hands back the typed spans they found, settled.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "motor/nucleo/categorias.h"
#include "motor/nucleo/conjunto_de_categorias.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/deteccion/deteccion.h"

namespace motor {

struct Perfil;

// Runs every recogniser over `texto` under the pack mask and answers the settled spans
// (list 1, sorted by start then end), the person-name entries (list 2) and the reviewed
// name ranges (list 3). `anidada` is set for the re-detection of joined fragments inside
// a run; `recordados` are the conversation's remembered names; `apagadas` the
// call's switched-off categories, which the closing stage drops (the default set when the
// caller has none). Never fails.
ResultadoDeLasReglas reconocer_con_todas_las_etapas(std::string_view texto, uint32_t mascara_de_paquetes,
                                                         const Perfil& perfil, bool anidada,
                                                         std::span<const std::string> recordados, bool ocr,
                                                         ConjuntoDeCategorias apagadas = apagadas_de_serie());

// The built-in tables: the stages, the per-word loop and the closing steps.
TablasDeEtapas tablas_de_etapas() noexcept;

// The same run over the given stage tables instead of the built-in ones (etapas_de_las_reglas.h):
// a recogniser is tried out, or a test stands one in, by a table with one more entry. A test
// that checks the hand-overs to the telephone recogniser passes its watcher for this run.
ResultadoDeLasReglas reconocer_con_etapas(std::string_view texto, uint32_t mascara_de_paquetes, const Perfil& perfil,
                                          bool anidada, std::span<const std::string> recordados, bool ocr,
                                          const TablasDeEtapas& tablas,
                                          ConjuntoDeCategorias apagadas = apagadas_de_serie(),
                                          const ObservadorDeTelefonos* observador_de_telefonos = nullptr);

}  // namespace motor
