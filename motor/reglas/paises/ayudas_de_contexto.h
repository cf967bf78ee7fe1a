// A walk the context routines of the country rules share: the entries of a veiled list one
// by one, for comparisons that are not plain equality (folded equality, the last words of a
// window), each entry unveiled alone into scratch that `desvelar_texto` wipes as soon as the
// comparison returns, so no plain entry outlives its test.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "motor/texto/velo.h"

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

}  // namespace motor::paises
