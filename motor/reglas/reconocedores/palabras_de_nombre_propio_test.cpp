#include "motor/reglas/reconocedores/palabras_de_nombre_propio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace motor {
namespace {

std::vector<std::string> ordenadas(const MapasDePalabras& m) {
  std::vector<std::string> v(m.minusculas.begin(), m.minusculas.end());
  std::sort(v.begin(), v.end());
  return v;
}

std::vector<std::pair<std::string, std::string>> seguidoras(const MapasDePalabras& m) {
  std::vector<std::pair<std::string, std::string>> v;
  for (const auto& [previa, s] : m.seguidoras)
    v.emplace_back(std::string(previa), s.ambigua ? "*" : std::string(s.palabra));
  std::sort(v.begin(), v.end());
  return v;
}

// Words that agree in length and in their first eight bytes, met again and again, are
// still told apart; so are short words of one length.
TEST(MapasDePalabras, PalabrasParecidasSeGuardanCadaUna) {
  const std::string texto =
      "mantequilla mantequillo mantequilla sol sal sol y "
      "Bernardino Soto, Bernardina Soto, Bernardino Soto, Ana Luz, Ana Paz.";
  const MapasDePalabras m = mapas_de_palabras_del_texto(texto);
  EXPECT_EQ(ordenadas(m),
            (std::vector<std::string>{"mantequilla", "mantequillo", "sal", "sol", "y"}));
  EXPECT_EQ(seguidoras(m), (std::vector<std::pair<std::string, std::string>>{
                               {"Ana", "*"}, {"Bernardina", "Soto"}, {"Bernardino", "Soto"}}));
}

}  // namespace
}  // namespace motor
