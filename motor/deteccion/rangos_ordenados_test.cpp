#include "motor/deteccion/rangos_ordenados.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace motor {
namespace {

// The ranges 0..39 as [10k, 10k + 3) and [10k, 10k + 5), with one start written three ways
// and a gap with none: a walk of more than a few steps, ties on the start and ranges between
// two of the list all show.
std::vector<RangoDeBytes> lista() {
  std::vector<RangoDeBytes> r;
  for (uint64_t k = 0; k < 40; ++k) {
    if (k == 20) continue;
    r.push_back({10 * k, 10 * k + 3});
    r.push_back({10 * k, 10 * k + 5});
  }
  r.push_back({70, 79});
  return rangos_ordenados(r);
}

TEST(RangosEnOrden, AnswersAsTheBisectionForEveryOrderOfQuestions) {
  const std::vector<RangoDeBytes> ordenados = lista();
  const std::vector<std::vector<std::pair<uint64_t, uint64_t>>> preguntas = {
      // In order, found and missed, with long jumps and the end of the list.
      {{0, 3}, {0, 5}, {10, 4}, {70, 79}, {200, 203}, {390, 395}, {395, 396}, {500, 501}},
      // The same range again, a range before the one asked last, and a return to the start.
      {{70, 75}, {70, 75}, {70, 79}, {30, 33}, {0, 3}, {0, 2}, {390, 393}, {10, 15}},
      // Before the first range and past the last, each twice.
      {{0, 0}, {0, 0}, {1000, 1003}, {1000, 1003}, {5, 8}},
  };
  for (const auto& serie : preguntas) {
    RangosEnOrden en(ordenados);
    for (const auto& [inicio, fin] : serie)
      EXPECT_EQ(en.esta(inicio, fin), esta_el_rango(ordenados, inicio, fin)) << inicio << ".." << fin;
  }
}

TEST(RangosEnOrden, FindsEveryRangeOfTheListAskedInOrderOrBackwards) {
  const std::vector<RangoDeBytes> ordenados = lista();
  RangosEnOrden adelante(ordenados);
  for (const RangoDeBytes& r : ordenados) EXPECT_TRUE(adelante.esta(r.inicio, r.fin)) << r.inicio << ".." << r.fin;
  RangosEnOrden atras(ordenados);
  for (auto r = ordenados.rbegin(); r != ordenados.rend(); ++r)
    EXPECT_TRUE(atras.esta(r->inicio, r->fin)) << r->inicio << ".." << r->fin;
  RangosEnOrden vacia({});
  EXPECT_FALSE(vacia.esta(0, 0));
}

}  // namespace
}  // namespace motor
