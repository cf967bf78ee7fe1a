// Overlap settlement and marker cuts. Many recognisers add spans independently, so a span
// list routinely holds spans that claim the same bytes; the settlement keeps, wherever
// spans compete, the one of the more important category (then the more confident, then
// the longer), never cutting a span to fit. The marker cut makes sure no span covers a
// marker already written in the text, as in a text that comes back from an assistant.
#pragma once

#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"

namespace motor {

// In place: clusters of overlapping spans (sorted by start, then end) are settled one by
// one by `elegir_tramos_por_prioridad`; the survivors, sorted by start then end, replace
// the list. A span never changes its range here. Lists of fewer than two spans stay as
// they are.
void resolver_tramos_solapados(std::vector<Tramo>& tramos);

// In place: every span that overlaps markers of the text gives way to the pieces of it
// left between the markers, trimmed of white space, each with the span's attributes; a
// piece without a letter or digit goes. Spans that touch no marker stay as they are.
void cortar_tramos_en_marcadores(std::string_view texto, std::vector<Tramo>& tramos);

}  // namespace motor
