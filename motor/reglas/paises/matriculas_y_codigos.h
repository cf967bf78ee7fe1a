// The stage of vehicle plates and short codes that runs after the person cues and before
// the English pack: Australian short codes (Australian pack), British plates (British
// pack), Irish registrations (Irish pack), Italian plates and moped codes (Italian pack)
// and German plates (German pack), each only under its pack's bit and each after the
// phrase that names it.
//
// Thread rule: pure functions over constant built-in tables; any thread may call.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "motor/texto/plegado.h"

namespace motor {

struct PasadaDeLasReglas;

namespace paises {

// One word of a plate shape: "L" a capital, "9" a digit, "X" a capital or digit, "E" a
// capital of the Italian plates (no I, O, Q or U), "P" a capital or digit; the word must
// have the element's length.
bool palabra_con_forma(std::string_view palabra, std::string_view forma) noexcept;

// Whether words i, i+1, ... match the shapes one by one, each after a gap of one space of
// any width or one "-"; the index of the last word when they do.
std::optional<size_t> casar_forma_de_palabras(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                              size_t i, std::span<const std::string_view> formas) noexcept;

void buscar_matriculas_y_codigos(PasadaDeLasReglas& pasada);

}  // namespace paises
}  // namespace motor
