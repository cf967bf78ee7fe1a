// Small routines of the names-and-addresses pass while it extends person names and looks
// for them again: which person spans are full names worth searching for, where a name last
// stands before a space, and whether a text goes on with a word character.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/llamada.h"
#include "motor/nucleo/tramo.h"

namespace motor {

// Walks a span list for the person spans whose text is a full name: at least two words and
// six characters once trimmed, on one line, holding none of the call's forgotten values.
struct RecorridoDePersonas {
  std::span<const Tramo> tramos;
  size_t posicion = 0;
  std::string_view texto;
  const ListaActual* lista = nullptr;  // none: nothing is forgotten
};

// The next such name (trimmed, a view into the text), or none at the end of the list.
std::optional<std::string_view> siguiente_persona_de_varias_palabras(RecorridoDePersonas& recorrido);

struct Apariciones {
  bool hallada = false;
  uint64_t posicion = 0;  // meaningful only when hallada
};

// Appends where the phrase (without its trailing white space) last stands with a line feed,
// a space or a no-break space right after it; a false flag when it never does.
void ultima_aparicion_seguida_de_espacio(std::vector<Apariciones>& apariciones, std::string_view texto,
                                         std::string_view frase);

// Whether the text begins with a letter, a digit or a hyphen-minus: a candidate name that
// such a text follows is cut out of a longer word.
bool empieza_por_alfanumerico_o_guion(std::string_view texto) noexcept;

}  // namespace motor
