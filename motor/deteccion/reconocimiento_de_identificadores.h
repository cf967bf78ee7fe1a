// The identifier recognition: the rule orchestrator over one (already rewritten) text,
// then the user's own terms laid over what the rules found, then every span that sits in
// a bracketed placeholder dropped. The identifier scan is its one caller.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/deteccion/deteccion.h"

namespace motor {

struct ContextoDeTerminos;
struct Perfil;

// Fills the thread's switched-off set from the profile, runs the rules under the profile's
// country groups, lays the profile's terms over their spans (unless 242 is switched off)
// and drops the spans inside bracketed placeholders.
ResultadoDeLasReglas reconocer_y_filtrar_identificadores(const Perfil& perfil, std::string_view texto,
                                                         std::span<const std::string> nombres, bool ocr);

// Every term of `terminos` found in `texto`, as 242 spans in text order: at each word
// start the longest term there; after a match the walk goes on where it ended. A span is
// at confidence 2, or 1 for a term of one word of two characters.
std::vector<Tramo> buscar_terminos_propios(const ContextoDeTerminos& terminos, std::string_view texto);

// Lays `terminos`, one after the other, over `tramos`. Only spans the profile suggests or
// cleans take part: a term strictly inside one of them goes, a term reaching out of exactly
// one of them widens it, a term reaching out of several adds a 242 span over them all; any
// other term is appended. Nothing is settled here.
void colocar_terminos_propios(const Perfil& perfil, std::vector<Tramo>& tramos, std::span<const Tramo> terminos);

}  // namespace motor
