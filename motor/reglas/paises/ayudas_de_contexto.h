// Two walks the context routines of the country rules share: the entries of a veiled list
// one by one, for comparisons that are not plain equality (folded equality, the last words
// of a window), each entry unveiled alone into scratch that `desvelar_texto` wipes as soon
// as the comparison returns, so no plain entry outlives its test; and the pieces of a text
// between runs of white space (Unicode White_Space).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/deteccion/plegado.h"

#include "motor/deteccion/velo.h"

namespace motor::paises {

// Whether `prueba(entrada)` holds for some entry, in list order; stops at the first.
template <typename Prueba>
bool alguna_entrada_velada(const ListaVelada& lista, Prueba&& prueba) {
  struct Estado {
    Prueba* prueba;
    bool cierta;
  } estado{&prueba, false};
  const std::span<const uint8_t> datos(lista.datos, lista.largo_total);
  EstadoDelVelo velo(lista.clave);
  uint64_t desde = 0;
  for (uint64_t k = 0; k < lista.cuantas && !estado.cierta; ++k) {
    desvelar_texto(
        velo, datos, desde, lista.largos[k],
        [](std::string_view entrada, void* p) {
          auto* e = static_cast<Estado*>(p);
          e->cierta = (*e->prueba)(entrada);
        },
        &estado);
    desde += lista.largos[k];
  }
  return estado.cierta;
}

// Calls `cada(inicio, fin)` for every maximal run of characters that are no white space.
template <typename Cada>
void por_trozos_sin_blancos(std::string_view texto, Cada&& cada) {
  size_t inicio = 0;
  bool dentro = false;
  for (size_t p = 0; p < texto.size();) {
    size_t sig = 0;
    const bool blanco = es_espacio(leer_caracter(texto, p, &sig));
    if (blanco && dentro) cada(inicio, p);
    if (!blanco && !dentro) inicio = p;
    dentro = !blanco;
    p = sig;
  }
  if (dentro) cada(inicio, texto.size());
}

inline std::vector<std::string_view> trozos_sin_blancos(std::string_view texto) {
  std::vector<std::string_view> trozos;
  por_trozos_sin_blancos(texto, [&](size_t a, size_t b) { trozos.push_back(texto.substr(a, b - a)); });
  return trozos;
}

}  // namespace motor::paises
