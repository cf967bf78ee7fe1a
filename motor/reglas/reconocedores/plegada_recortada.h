// The word fold of `plegar_a_palabras_recortado` for a word only read, as the document's
// passes take it: most words fit a buffer on the caller's stack, and only a longer one is
// folded into a string of its own.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "motor/texto/listas_plegadas.h"

namespace motor {

// A view into `corta` when the fold fits it, else into `larga`.
inline std::string_view plegada_recortada_en(std::string_view w, std::span<char> corta, std::string& larga) {
  if (const std::optional<std::string_view> r = plegar_a_palabras_recortado_en(w, corta)) return *r;
  larga = plegar_a_palabras_recortado(w);
  return larga;
}

}  // namespace motor
