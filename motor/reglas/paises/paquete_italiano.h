// The Italian pack stage of the orchestrator: the Italian language pass, the codes-and-
// references pass and the two per-word passes with the Italian tables, in that order.
//
// Thread rule: reads only the run's text and words and constant built-in tables.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "motor/texto/plegado.h"
#include "motor/nucleo/tramo.h"

namespace motor {

struct CatalogoDeReglas;
struct PasadaDeLasReglas;

void paquete_italiano(PasadaDeLasReglas& pasada);

// Every word of the text through the pass's recognisers in order: the Italian identifiers,
// then the vehicle identification number after its label (code 226) and the short code
// after a label of a room, bed, seat or box (code 233).
void detectar_codigos_y_referencias(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                    const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos);

// The two per-word name passes (A, then B) over every word, with the Italian phrase tables.
void pasadas_por_palabra_italianas(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                   const CatalogoDeReglas& catalogo, std::vector<Tramo>& tramos);

}  // namespace motor
