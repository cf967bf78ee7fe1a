// What the plate, code and identifier rules of the English-speaking countries ask of the
// run's own record: a word's text and the push of a span. The character, word-shape and gap
// tests they ask with these live in motor/texto/pruebas_de_caracteres.h.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/reglas/paises/palabras_de_la_pasada.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor::paises::placas {

inline std::string_view palabra(const PasadaDeLasReglas& p, size_t i) noexcept { return pasada::palabra_en(p, i); }

inline void empujar(PasadaDeLasReglas& p, size_t inicio, size_t fin, uint8_t categoria, uint8_t confianza) {
  p.tramos.push_back(Tramo{inicio, fin, categoria, confianza, 0});
}

}  // namespace motor::paises::placas
