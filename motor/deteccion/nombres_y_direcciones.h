// The pieces of the names-and-addresses stage that look at the layout of a text: author-year
// references, and names in lists of lines. Each collects person spans into the stage's new
// list, never over a span found before it.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "motor/deteccion/rangos_ordenados.h"
#include "motor/nucleo/llamada.h"
#include "motor/nucleo/tramo.h"
#include "motor/texto/plegado.h"

namespace motor {

// The authors' surnames of author-year references ("(García & Pérez, 2019)", "García (2019)",
// "García et al."), appended to `nuevos` as person spans.
// `fichas` are the text's `tokens_de_palabras_y_cifras`.
void detectar_citas_de_autores(std::string_view texto, std::span<const TramoDePalabra> fichas,
                               std::span<const Tramo> tramos, std::vector<Tramo>& nuevos);

// The other names of lists of names around the person spans found so far (several on a line
// joined by commas and conjunctions, or one a line in a column), a second surname after a
// person span, and hyphenated capital surnames before a given name; merged into `nuevos`.
// `indice` is the ranges of `tramos`, each numbered by its place in the list; `lineas` are the
// text's lines, each from its start to its line feed or the text's end, one after the last.
void detectar_nombres_en_lineas(std::string_view texto, std::span<const Tramo> tramos, const IndiceDeSolapes& indice,
                                std::vector<Tramo>& nuevos, const ListaActual& lista,
                                std::span<const RangoDeBytes> lineas);

}  // namespace motor
