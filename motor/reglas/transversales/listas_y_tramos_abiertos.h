// Three closing steps of the orchestrator around the names the name stage marked for later:
// the lists of names in the ranges it kept for them, the kind of the open spans (code 234)
// that the name passes or the text's shape settle, and the e-mail addresses and telephone
// numbers an open span is made of.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/nucleo/tramo.h"

namespace motor {

// A person's name at the start of `pieza` (leading white space skipped), the piece first
// cut at its first line feed, ',' or ';': none when anything but white space follows the
// name before that cut, or when the name holds an excluded word. Offsets within the piece.
std::optional<RangoDeBytes> extraer_nombre_del_segmento(std::string_view pieza);

// The bytes to skip to reach the next name of a list: a ',' or ';' after optional white
// space, or a joining word followed by white space; none otherwise.
std::optional<size_t> saltar_separador_de_nombres(std::string_view pieza);

// Whether an open span's text reads as a street address: a house number of one to five
// digits (with at most one letter glued to it), a capitalised street word, and a comma
// with a letter after it.
bool tiene_forma_de_direccion(std::string_view texto);

// The three steps, on list 1 of the run's result.
void listas_de_nombres(PasadaDeLasReglas& p);
void reclasificar_tramos_abiertos(PasadaDeLasReglas& p);
void correos_y_telefonos_en_tramos_abiertos(PasadaDeLasReglas& p);

}  // namespace motor
