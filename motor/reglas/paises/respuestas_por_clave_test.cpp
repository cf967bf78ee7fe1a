#include "motor/reglas/paises/respuestas_por_clave.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

namespace motor {
namespace {

// The two numbers of a word of up to sixteen bytes, zeros after it.
void en_dos(std::string_view palabra, uint64_t& a, uint64_t& b) {
  char dieciseis[RespuestasPorClave::kLargoMaximo] = {};
  std::memcpy(dieciseis, palabra.data(), palabra.size());
  RespuestasPorClave::en_dos(dieciseis, a, b);
}

// Each word gets its own answer, and one asked again right after is not asked again: a word
// that is the start of another, or that differs from it only past the eighth byte, is
// another word. More words than slots push some out; each is then asked again, and never
// answered with another's answer.
TEST(RespuestasPorClave, EachWordKeepsItsOwnAnswer) {
  RespuestasPorClave respuestas;
  int preguntas = 0;
  // The answer about `w`, asked through the record; each asking counted.
  const auto responder = [&](std::string_view w, bool esperada) {
    uint64_t a, b;
    en_dos(w, a, b);
    return respuestas.de(a, b, [&] {
      ++preguntas;
      return esperada;
    });
  };
  const auto esperada = [](std::string_view w) { return w.size() % 2 == 0 || w.back() == '7'; };
  const std::string_view cercanas[] = {"ref", "refe", "reference", "referencia", "referencib", "no", "n", "invoice"};
  for (const std::string_view w : cercanas) {
    preguntas = 0;
    EXPECT_EQ(responder(w, esperada(w)), esperada(w)) << w;
    EXPECT_EQ(responder(w, esperada(w)), esperada(w)) << w;
    EXPECT_EQ(preguntas, 1) << w;
  }
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    for (int k = 0; k < 1000; ++k) {
      std::string w(1, 'w');
      w += std::to_string(k);
      preguntas = 0;
      EXPECT_EQ(responder(w, esperada(w)), esperada(w)) << w;
      EXPECT_EQ(responder(w, esperada(w)), esperada(w)) << w;
      EXPECT_LE(preguntas, 1) << w;
    }
  }
  for (const std::string_view w : cercanas) EXPECT_EQ(responder(w, esperada(w)), esperada(w)) << w;
}

}  // namespace
}  // namespace motor
