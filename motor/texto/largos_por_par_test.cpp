#include "motor/texto/largos_por_par.h"

#include <gtest/gtest.h>

#include "motor/texto/velo_de_prueba.h"

namespace motor {
namespace {

using prueba::velar_palabras;

TEST(LargosPorPar, TurnsAwayOnlyWordsWhosePairAndLengthNoEntryHas) {
  const auto lista = velar_palabras({"enero", "Marzo", "12ab", "e-mail"});
  const LargosPorPar pares(lista->lista);
  const struct {
    const char* palabra;
    bool posible;
  } casos[] = {
      {"enero", true},   {"ENERO", true},  {"enaro", true},   // the pair and length decide, not the rest
      {"marzo", true},   {"MARZO", true},                     // an entry in capitals is learnt lowered
      {"12cd", true},    {"e_xxxx", true},                    // digits are classes, any other byte one class
      {"enerox", false}, {"ener", false},  {"mayo", false},  {"13ab", false}, {"em-ail", false},
  };
  for (const auto& c : casos) {
    const std::string_view w = c.palabra;
    EXPECT_EQ(pares.posible(w[0], w[1], w.size()), c.posible) << w;
  }
}

TEST(LargosPorPar, AShortEntryLetsEveryWordBy) {
  const auto lista = velar_palabras({"y", "enero"});
  EXPECT_TRUE(LargosPorPar(lista->lista).posible('z', 'z', 9));
}

}  // namespace
}  // namespace motor
