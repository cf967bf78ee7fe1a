// For the tests of the country blocks of the per-word loop: tables of expected finds checked
// against every span the whole built-in chain pushed, before the closing stage settles them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <initializer_list>
#include <string_view>

#include "motor/reglas/paises/prueba_por_palabra.h"

namespace motor::prueba {

inline constexpr uint32_t kTodosLosPaquetes = 0x3FF;

// The highest confidence of the spans over exactly the first occurrence of `valor` with
// `categoria` (other recognisers may push the same range too), or -1.
inline int confianza_en_la_cadena(std::string_view texto, std::string_view valor, uint8_t categoria,
                                  uint32_t mascara = kTodosLosPaquetes) {
  const size_t inicio = texto.find(valor);
  EXPECT_NE(inicio, std::string_view::npos) << valor;
  int mejor = -1;
  for (const Tramo& t : tramos_por_palabra(texto, mascara))
    if (t.categoria == categoria && t.inicio == inicio && t.fin == inicio + valor.size())
      mejor = std::max<int>(mejor, t.confianza);
  return mejor;
}

// Whether any span of `categoria` touches a byte of `valor`.
inline bool alguno_en_la_cadena(std::string_view texto, std::string_view valor, uint8_t categoria) {
  return confianza_sobre(tramos_por_palabra(texto, kTodosLosPaquetes), texto, valor, categoria) >= 0;
}

inline std::string tramos_de_la_cadena(std::string_view texto) {
  return describir_tramos(texto, tramos_por_palabra(texto, kTodosLosPaquetes));
}

inline void comprobar_en_la_cadena(std::initializer_list<CasoPorPalabra> casos) {
  for (const CasoPorPalabra& c : casos)
    EXPECT_EQ(confianza_en_la_cadena(c.texto, c.valor, c.categoria), c.confianza)
        << c.texto << ": " << tramos_de_la_cadena(c.texto);
}

}  // namespace motor::prueba
