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

// Whether one space of any width stands between word k and word k + 1 (`espacio`), or that
// or one hyphen (`espacio_o_guion`). The run's words lie on the text's character boundaries,
// and a gap of one byte, as between most words, is read as it stands: it is one space only
// as " ", and one hyphen as "-".
inline bool espacio_tras(const PasadaDeLasReglas& p, size_t k) noexcept {
  const size_t desde = p.palabras[k].fin, hasta = p.palabras[k + 1].inicio;
  if (hasta - desde == 1) return p.texto[desde] == ' ';
  return es_un_espacio_de_cualquier_ancho(hueco_tras_la_palabra(p.texto, p.palabras, k));
}
inline bool espacio_o_guion_tras(const PasadaDeLasReglas& p, size_t k) noexcept {
  const size_t desde = p.palabras[k].fin, hasta = p.palabras[k + 1].inicio;
  if (hasta - desde == 1) return p.texto[desde] == ' ' || p.texto[desde] == '-';
  const std::string_view h = hueco_tras_la_palabra(p.texto, p.palabras, k);
  return h == "-" || es_un_espacio_de_cualquier_ancho(h);
}

inline void empujar(PasadaDeLasReglas& p, size_t inicio, size_t fin, uint8_t categoria, uint8_t confianza) {
  p.tramos.push_back(Tramo{inicio, fin, categoria, confianza, 0});
}

}  // namespace motor::paises::placas
