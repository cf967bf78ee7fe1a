// The small word and character tests the plate, code and identifier rules of the English-
// speaking countries share over the orchestrator's word list: ASCII classes, a word's text,
// the gap after a word, whether that gap is one space, and the push of a span.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor::paises::placas {

inline bool es_cifra(char c) noexcept { return c >= '0' && c <= '9'; }
inline bool es_mayuscula(char c) noexcept { return c >= 'A' && c <= 'Z'; }

inline bool todas(std::string_view s, bool (*prueba)(char) noexcept) noexcept {
  for (char c : s)
    if (!prueba(c)) return false;
  return true;
}
inline bool cifras_entre(std::string_view s, size_t minimo, size_t maximo) noexcept {
  return s.size() >= minimo && s.size() <= maximo && todas(s, es_cifra);
}

inline std::string_view palabra(const PasadaDeLasReglas& p, size_t i) noexcept {
  const TramoDePalabra w = p.palabras[i];
  return p.texto.substr(w.inicio, w.fin - w.inicio);
}
// The bytes between word a and word a + 1.
inline std::string_view hueco(std::string_view texto, std::span<const TramoDePalabra> palabras, size_t a) noexcept {
  return texto.substr(palabras[a].fin, palabras[a + 1].inicio - palabras[a].fin);
}
inline bool un_espacio(std::string_view h) noexcept { return coincide_con_espacios_flexibles(h, " "); }

inline void empujar(PasadaDeLasReglas& p, size_t inicio, size_t fin, uint8_t categoria, uint8_t confianza) {
  p.tramos.push_back(Tramo{inicio, fin, categoria, confianza, 0});
}

}  // namespace motor::paises::placas
