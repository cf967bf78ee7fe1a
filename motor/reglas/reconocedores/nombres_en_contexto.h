// People's names right after a context word: a short run of capitalised words after a role or
// kinship word (la paciente Ana Ruiz), after an ordinary word of the lexicon (dijo Juan
// García), or after a two-word context (firmado por Luis Gil); the recogniser follows a name
// through "y", "and", "und" to a second one and, after a plural or role word, through a comma
// list of names. The names-and-addresses stage calls it once per text.
//
// Thread rule: pure over the constant lists and tables; any thread may call.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/texto/plegado.h"

namespace motor {

// Appends a person span (medium confidence) per name recorded, in the order found; a name
// that a span of `previos` overlaps (other than a person span inside it) is not recorded.
// `fichas` are the text's `tokens_de_palabras_y_cifras`, which the caller shares with other passes.
void detectar_nombres_en_contexto(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                  std::span<const Tramo> previos, std::vector<Tramo>& salida);

}  // namespace motor
