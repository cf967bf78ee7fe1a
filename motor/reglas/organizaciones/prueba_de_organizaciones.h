// What the tests of the organisation recogniser share: every language switched on, the
// texts of the spans a step appended, and the names the whole recogniser finds in a text.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/reglas/organizaciones/organizaciones.h"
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

// The texts of the organisation spans the recogniser finds in `texto`, in list order.
inline Nombres halladas(std::string_view texto, uint32_t idiomas = kTodos) {
  std::vector<Tramo> tramos;
  detectar_organizaciones(texto, idiomas, tramos);
  return textos_desde(texto, tramos);
}

// A text and the names the recogniser must find in it, in order.
struct CasoDeNombres {
  std::string_view texto;
  Nombres nombres;
};

}  // namespace motor::prueba
