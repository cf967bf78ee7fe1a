// The values a conversation lists to be found again in every text, whatever the rules say
// about them: exact values and references, searched byte for byte, and values with their
// category, searched as whole words where the profile covers their category. Both searches
// only append spans; the overlap settlement that follows decides between them and the rest.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/deteccion/deteccion.h"
#include "motor/nucleo/conversacion.h"

namespace motor {

// A span of code `codigo`, confidence 1, for every occurrence of each string of `lista` in
// turn, occurrences of one string never overlapping. An occurrence that a digit continues
// across spaces, hyphens, dots and narrow or no-break spaces is part of a longer number and
// is left alone.
void buscar_valores_exactos(std::string_view texto, std::vector<Tramo>& tramos, std::span<const std::string> lista,
                            uint8_t codigo);

// The lowest confidence (0, 1 or 2) at which the profile cleans or suggests code `codigo`;
// confidence 2 always takes the action at or above the threshold. None when no confidence
// does.
std::optional<uint8_t> confianza_que_se_tapa(const Perfil& perfil, uint8_t codigo) noexcept;

// Spans for every whole-word occurrence of each entry of `lista` whose category's country
// group the profile has on and whose category the profile covers at some confidence. An
// occurrence overlapping a span already in the list is refused, unless that span is a
// cuttable one (234) holding it, or lies inside it with its category or a lower priority.
// Appended by entry, then by position; refused ones leave the others alone.
void buscar_valores_por_categoria(const Conversacion& conversacion, std::string_view texto,
                                  std::vector<Tramo>& tramos, std::span<const ValorListado> lista);

}  // namespace motor
