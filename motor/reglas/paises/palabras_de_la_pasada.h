// Small word questions the per-word country recognisers ask about the run's word list: the
// ASCII class of a byte, the text of a word and of the gap after it, whether the next word
// stands one space after a position, whether folded words are entries of a veiled list; and
// the push of a span with the flag byte 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/velo.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor::pasada {

// ASCII only: the identifiers of these passes are written with ASCII digits and capitals,
// and a letter of another script must not pass for one.
inline bool es_cifra(char c) noexcept { return c >= '0' && c <= '9'; }
inline bool es_mayuscula(char c) noexcept { return c >= 'A' && c <= 'Z'; }

inline bool todo_cifras(std::string_view s) noexcept { return !s.empty() && solo_digitos(s, 0, s.size()); }

inline std::string_view palabra_en(const PasadaDeLasReglas& p, size_t i) {
  return tramo_del_texto(p.texto, p.palabras[i].inicio, p.palabras[i].fin);
}

// The bytes between word k and word k + 1.
inline std::string_view hueco_tras(const PasadaDeLasReglas& p, size_t k) {
  return tramo_del_texto(p.texto, p.palabras[k].fin, p.palabras[k + 1].inicio);
}

inline void empujar(PasadaDeLasReglas& p, size_t inicio, size_t fin, uint8_t categoria, uint8_t confianza) {
  p.tramos.push_back(Tramo{inicio, fin, categoria, confianza, 0});
}

// Whether word j starts exactly one space after `fin`: the byte at `fin` is a space and
// word j begins right after it.
inline bool un_espacio_antes(const PasadaDeLasReglas& p, size_t fin, size_t j) {
  return j < p.palabras.size() && p.palabras[j].inicio == fin + 1 && fin < p.texto.size() && p.texto[fin] == ' ';
}

// Whether a word already folded (by `plegar_alfanumerico`) is an entry of the list.
inline bool en_lista(const ListaVelada& lista, std::string_view plegada) {
  return !plegada.empty() && buscar_en_lista_velada(lista, plegada).has_value();
}

inline bool alguna_en_lista(std::span<const std::string> plegadas, const ListaVelada& lista) {
  for (const std::string& w : plegadas)
    if (en_lista(lista, w)) return true;
  return false;
}

}  // namespace motor::pasada
