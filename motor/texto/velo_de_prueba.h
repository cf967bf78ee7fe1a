// Small veiled lists made at run time, for tests and benchmarks: the built-in lists come
// from the data generator, but most checks want a list shaped for the case at hand. The
// masking is the engine's own stream, so a list made here behaves like a built-in one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor::prueba {

// Owns the bytes, lengths and cache that `lista` points at; keep it where it was made.
struct ListaDePrueba {
  std::vector<uint8_t> datos;
  std::vector<uint16_t> largos;
  CacheDeLista cache;
  ListaVelada lista{};
};

inline std::unique_ptr<ListaDePrueba> velar_palabras(const std::vector<std::string>& palabras,
                                                     uint64_t clave = 0x5EED5EED5EED5EEDULL) {
  auto p = std::make_unique<ListaDePrueba>();
  EstadoDelVelo velo(clave);
  uint64_t corta = palabras.empty() ? 0 : UINT64_MAX, larga = 0;
  uint32_t iniciales = 0;
  for (const std::string& w : palabras) {
    for (char c : w) p->datos.push_back(static_cast<uint8_t>(c) ^ velo.mascara(p->datos.size()));
    p->largos.push_back(static_cast<uint16_t>(w.size()));
    corta = std::min<uint64_t>(corta, w.size());
    larga = std::max<uint64_t>(larga, w.size());
    const char c = w.empty() ? '\0' : w[0];
    if (es_letra_ascii(c)) iniciales |= 1u << ((c | 0x20) - 'a');
  }
  p->lista = ListaVelada{p->datos.data(), p->datos.size(), p->largos.data(), palabras.size(), clave,
                         corta,           larga,           iniciales,         &p->cache};
  return p;
}

}  // namespace motor::prueba
