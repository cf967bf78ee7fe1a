#include "motor/reglas/idiomas/pasos_de_los_pases_latinos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/texto/plegado.h"

namespace motor {
namespace {

// The gap before the last token of each text.
TEST(HuecoDeNumero, SoloBlancosYSignosDeNumeroEnUnaLinea) {
  struct Caso {
    std::string texto;
    bool esperado;
  };
  const Caso casos[] = {
      {"Roma 12", true},          {"Roma, 12", true},       {"Roma nº 34", true}, {"Roma º34", true},
      {"Roma °34", true},         {"Roma - 5", true},       {"Roma\t12", true},   {"Roma\u00A012", true},
      {"Roma: 12", false},        {"Roma\n12", false},      {"Roma\r\n12", false}, {"Roma  ,  ,  12", false},
      {"Roma / 12", false},       {"Roma (12", false},
  };
  for (const Caso& c : casos) {
    const std::vector<TramoDePalabra> fichas = palabras_del_texto(c.texto);
    ASSERT_GE(fichas.size(), 2u) << c.texto;
    EXPECT_EQ(hueco_de_numero(c.texto, fichas, fichas.size() - 1), c.esperado) << c.texto;
  }
}

TEST(HuecoDeNumero, FueraDeLasFichasNoHayHueco) {
  const std::string texto = "Roma 12";
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  EXPECT_FALSE(hueco_de_numero(texto, fichas, 0));
  EXPECT_FALSE(hueco_de_numero(texto, fichas, fichas.size()));
}

}  // namespace
}  // namespace motor
