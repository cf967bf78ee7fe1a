// What the tests of the organisation recogniser share: every language switched on, and the
// texts of the spans a step appended.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/reglas/organizaciones/palabras_de_organizacion.h"

namespace motor::prueba {

inline constexpr uint32_t kTodos =
    kIdiomaIngles | kIdiomaEspanol | kIdiomaPortugues | kIdiomaFrances | kIdiomaItaliano | kIdiomaAleman;

using Nombres = std::vector<std::string>;

// The texts of tramos[desde...], in list order.
inline Nombres textos_desde(std::string_view texto, const std::vector<Tramo>& tramos, size_t desde = 0) {
  Nombres v;
  for (size_t k = desde; k < tramos.size(); ++k)
    v.emplace_back(texto.substr(tramos[k].inicio, tramos[k].fin - tramos[k].inicio));
  return v;
}

}  // namespace motor::prueba
