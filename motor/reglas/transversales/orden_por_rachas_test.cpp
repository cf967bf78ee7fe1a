/*
 * Checks the run-merging sort against std::stable_sort, which serves as the reference: a list of
 * keys is paired with input positions, copied, sorted both ways and compared pair by pair. Fixed
 * lists cover the small shapes, and seeded pseudo-random ones the long mixes of runs and ties.
 */
#include "motor/reglas/transversales/orden_por_rachas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace motor {
namespace {

// A key and the element's place in the input: equal keys must keep their input order.
using Elemento = std::pair<int, int>;

// Leaves the position out, so equal keys are true ties; the tests' == compares both members, and
// two ties swapped by the sort would show.
bool por_clave(const Elemento& a, const Elemento& b) { return a.first < b.first; }

std::vector<Elemento> con_lugares(const std::vector<int>& claves) {
  std::vector<Elemento> v;
  for (size_t i = 0; i < claves.size(); ++i) v.push_back({claves[i], static_cast<int>(i)});
  return v;
}

struct Caso {
  const char* nombre;
  std::vector<int> claves;
};

class OrdenPorRachas : public ::testing::TestWithParam<Caso> {};

TEST_P(OrdenPorRachas, DejaLaListaComoElOrdenEstable) {
  std::vector<Elemento> v = con_lugares(GetParam().claves);
  std::vector<Elemento> esperado = v;
  std::stable_sort(esperado.begin(), esperado.end(), por_clave);
  ordenar_estable_por_rachas(v, por_clave);
  EXPECT_EQ(v, esperado);
}

// Three runs make the first pass copy the unpaired last one, and a second pass ends back in the
// input vector. The descending list has 13 elements, so the limit is 8 + 13/16 = 8 runs, and its
// eighth descent goes to std::stable_sort.
INSTANTIATE_TEST_SUITE_P(
    Listas, OrdenPorRachas,
    ::testing::Values(Caso{"vacia", {}}, Caso{"una", {7}}, Caso{"en_orden", {1, 2, 2, 3, 9}},
                      Caso{"dos_rachas_con_iguales", {1, 4, 4, 8, 2, 4, 4, 9}},
                      Caso{"tres_rachas_impares", {5, 6, 1, 2, 2, 0, 5, 5}},
                      Caso{"racha_de_uno_al_final", {3, 4, 5, 4}},
                      Caso{"al_reves_pasa_al_orden_comun", {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 9, 8, 7}},
                      Caso{"todas_iguales", {2, 2, 2, 2, 2}}),
    [](const ::testing::TestParamInfo<Caso>& i) { return std::string(i.param.nombre); });

// Lists made of many appended runs, with many ties, as the passes leave them, and lists of too
// many runs, which take the ordinary sort.
TEST(OrdenPorRachas, ListasDeMuchasRachasDanLoMismoQueElOrdenEstable) {
  // The fixed seed gives the same lists on every execution, so a reported round can be reproduced.
  std::mt19937 azar(12345);
  for (int vuelta = 0; vuelta < 200; ++vuelta) {
    const int rachas = 1 + vuelta % 40, largo = 1 + vuelta % 23;
    std::vector<int> claves;
    for (int r = 0; r < rachas; ++r) {
      std::vector<int> racha(static_cast<size_t>(largo));
      for (int& c : racha) c = static_cast<int>(azar() % 50);
      // Every fifth round stays unsorted, so descents also fall inside the runs.
      if (vuelta % 5 != 0) std::sort(racha.begin(), racha.end());
      claves.insert(claves.end(), racha.begin(), racha.end());
    }
    std::vector<Elemento> v = con_lugares(claves);
    std::vector<Elemento> esperado = v;
    std::stable_sort(esperado.begin(), esperado.end(), por_clave);
    ordenar_estable_por_rachas(v, por_clave);
    ASSERT_EQ(v, esperado) << "vuelta " << vuelta;
  }
}

}  // namespace
}  // namespace motor
