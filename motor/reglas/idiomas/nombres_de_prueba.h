// What the name recognisers' tests compare: the texts of the spans found, and a token's
// index by its text.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/nucleo/tramo.h"
#include "motor/texto/plegado.h"

namespace motor {

// The texts of the spans, "|" between them; each must be a person span of confidence 1, and
// one whose flag byte is 1 is followed by "/1".
inline std::string textos_de_personas(const std::string& texto, const std::vector<Tramo>& tramos) {
  std::string r;
  for (const Tramo& t : tramos) {
    if (!r.empty()) r += "|";
    r += texto.substr(t.inicio, t.fin - t.inicio);
    EXPECT_EQ(t.categoria, categoria::kPersona);
    EXPECT_EQ(t.confianza, 1);
    if (t.marca == 1) r += "/1";
  }
  return r;
}

// The index of the first token whose text is `palabra`.
inline size_t indice_de_ficha(const std::string& texto, const std::vector<TramoDePalabra>& fichas,
                              std::string_view palabra) {
  for (size_t k = 0; k < fichas.size(); ++k)
    if (texto.compare(fichas[k].inicio, fichas[k].fin - fichas[k].inicio, palabra) == 0) return k;
  ADD_FAILURE() << "no token " << palabra;
  return 0;
}

}  // namespace motor
