// Person cues by language: the orchestrator's stage that marks a person's name after a cue of
// the active languages (a title, an honorific, a salutation or a phrase of the languages'
// person tables: "Dear Sarah", "Hola Ana"), and after a cue word that opens a sentence or a
// line and is followed by a comma ("Thanks, John, for ..."; "Buenos días, Ana López,").
// It runs for every text, after the Spanish pack, over English, Spanish, Portuguese, French
// and Italian; German has its own pass.
//
// Thread rule: the tables of each language combination are built once per process behind a
// one-time guard and only read afterwards; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/texto/plegado.h"

namespace motor {

struct CatalogoDeReglas;
class MemoriaDeNombresTrasTratamiento;

// Appends the person spans the cues of the languages of `idiomas` (ReglasDeIdioma bits:
// English, Spanish, Portuguese, French, Italian) find; a name that overlaps a person span
// already in `tramos` when the stage starts is not marked again.
void nombres_tras_pistas_de_persona(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                    const CatalogoDeReglas& catalogo, uint32_t idiomas, std::vector<Tramo>& tramos);
// The same with a run's memo (memoria_de_nombres_tras_tratamiento): the names after the
// titles are read with the parts of the readings the language passes already made there.
void nombres_tras_pistas_de_persona(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                    const CatalogoDeReglas& catalogo, uint32_t idiomas, std::vector<Tramo>& tramos,
                                    MemoriaDeNombresTrasTratamiento* partes);

}  // namespace motor
