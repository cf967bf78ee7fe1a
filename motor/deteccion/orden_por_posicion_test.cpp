#include "motor/deteccion/orden_por_posicion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace motor {
namespace {

// The place in the list each span came from travels in `confianza` and `marca`, so equal
// spans in another order show.
std::vector<Tramo> numerados(const std::vector<std::pair<uint64_t, uint64_t>>& posiciones) {
  std::vector<Tramo> r;
  for (size_t i = 0; i < posiciones.size(); ++i)
    r.push_back({posiciones[i].first, posiciones[i].second, 1, static_cast<uint8_t>(i >> 8), static_cast<uint8_t>(i)});
  return r;
}

void como_el_orden_estable(const std::vector<Tramo>& tramos) {
  const auto por_inicio = [](const Tramo& a, const Tramo& b) { return a.inicio < b.inicio; };
  for (const bool tambien_por_fin : {true, false}) {
    std::vector<Tramo> esperado = tramos, ordenados = tramos;
    if (tambien_por_fin) {
      std::stable_sort(esperado.begin(), esperado.end(), antes_por_posicion);
      ordenar_por_posicion_estable(ordenados);
    } else {
      std::stable_sort(esperado.begin(), esperado.end(), por_inicio);
      ordenar_por_inicio_estable(ordenados);
    }
    ASSERT_EQ(ordenados.size(), esperado.size());
    for (size_t i = 0; i < ordenados.size(); ++i) {
      EXPECT_EQ(ordenados[i].inicio, esperado[i].inicio) << i << (tambien_por_fin ? " by end too" : " by start");
      EXPECT_EQ(ordenados[i].fin, esperado[i].fin) << i << (tambien_por_fin ? " by end too" : " by start");
      EXPECT_EQ(ordenados[i].confianza, esperado[i].confianza) << i << (tambien_por_fin ? " by end too" : " by start");
      EXPECT_EQ(ordenados[i].marca, esperado[i].marca) << i << (tambien_por_fin ? " by end too" : " by start");
    }
  }
}

// Lists long enough to be sorted by digits: many runs in order, starts shared by a few spans
// and by many, equal spans, and starts past every digit of the first passes.
TEST(OrdenPorPosicion, DejaLaListaComoElOrdenEstable) {
  std::vector<std::vector<std::pair<uint64_t, uint64_t>>> listas(6);
  for (uint64_t pasada = 0; pasada < 40; ++pasada)
    for (uint64_t k = 0; k < 20; ++k) listas[0].push_back({k * 97 + pasada * 13, k * 97 + pasada * 13 + 5 + k % 3});
  for (uint64_t k = 0; k < 600; ++k) listas[1].push_back({(k * 7919) % 50, 100 - k % 7});  // long runs of one start
  for (uint64_t k = 0; k < 300; ++k) listas[2].push_back({k % 2 == 0 ? 5 : 3, 9});           // equal spans
  for (uint64_t k = 0; k < 400; ++k)
    listas[3].push_back({(k % 5) << (11 * (k % 6)), ((k % 5) << (11 * (k % 6))) + k % 4});  // every digit
  // A list in order, with spans appended that equal some of it, fewer and then more than
  // can be sorted without counting.
  for (const size_t mas : {100, 300}) {
    std::vector<std::pair<uint64_t, uint64_t>>& l = listas[mas == 100 ? 4 : 5];
    for (uint64_t k = 0; k < 700; ++k) l.push_back({k / 2, k / 2 + 3});
    for (uint64_t k = 0; k < mas; ++k) l.push_back({(k * 37) % 400, (k * 37) % 400 + 3 - k % 2 * 2});
  }
  for (const auto& l : listas) como_el_orden_estable(numerados(l));
}

TEST(OrdenPorPosicion, UnaListaCortaOYaEnOrdenQuedaComoElOrdenEstable) {
  como_el_orden_estable(numerados({}));
  como_el_orden_estable(numerados({{4, 9}, {4, 6}, {1, 2}, {4, 6}}));
  std::vector<std::pair<uint64_t, uint64_t>> en_orden;
  for (uint64_t k = 0; k < 500; ++k) en_orden.push_back({k / 3, k / 3 + 1});
  como_el_orden_estable(numerados(en_orden));
}

// Two runs each in order by position are merged; a tail in order by start alone, or a third
// run, is not, and every list still comes out as the stable sort leaves it.
TEST(OrdenPorPosicion, DosTramosEnOrdenSeFundenComoElOrdenEstable) {
  const std::vector<std::vector<std::pair<uint64_t, uint64_t>>> listas = {
      {{1, 5}, {3, 4}, {0, 9}},                          // a tail of one span before the whole head
      {{2, 4}, {2, 6}, {7, 8}, {2, 4}, {2, 6}, {7, 8}},  // the tail equals the head
      {{0, 3}, {5, 9}, {5, 7}, {5, 8}},                  // the tail in order by start, not by end
      {{0, 1}, {8, 9}, {4, 5}, {9, 10}, {2, 3}},         // three runs
      {{6, 7}, {0, 2}, {0, 1}, {3, 4}},                  // the second run's first two out of order by end
      {{0, 2}, {1, 3}, {2, 4}, {9, 12}},                 // one run
      {{4, 9}, {1, 2}, {4, 6}, {0, 1}},                  // two of one start out of order by end
      {{4, 6}, {1, 2}, {4, 6}, {0, 1}},                  // two equal spans of one start
      {{4, 5}, {6, 7}, {0, 1}, {1, 2}, {4, 5}},          // the head spent with two of the tail left
      {{0, 1}, {0, 1}, {0, 1}, {0, 1}},                  // one span throughout: no run ends
  };
  for (const auto& l : listas) como_el_orden_estable(numerados(l));
  // Long enough that the old path would count digits: a table's spans, found again by a later stage.
  std::vector<std::pair<uint64_t, uint64_t>> dos;
  for (uint64_t k = 0; k < 600; ++k) dos.push_back({k * 10, k * 10 + 8});
  for (uint64_t k = 0; k < 600; k += 2) dos.push_back({k * 10, k * 10 + 8 - k % 3});
  como_el_orden_estable(numerados(dos));
}

// A list of a few runs in order by position, however short its first, is merged two runs by
// two: an odd run left over, equal spans in different runs, a run of one span, and the most
// runs merged next to one run more, which is sorted by digits.
TEST(OrdenPorPosicion, PocasRachasSeFundenComoElOrdenEstable) {
  const auto rachas = [](size_t cuantas, size_t largo) {
    std::vector<std::pair<uint64_t, uint64_t>> l;
    for (size_t r = 0; r < cuantas; ++r)
      for (uint64_t k = 0; k < largo; ++k) l.push_back({k * 4 + r % 3, k * 4 + r % 3 + 2 + r % 2});
    return l;
  };
  const std::vector<std::vector<std::pair<uint64_t, uint64_t>>> listas = {
      {{5, 6}, {0, 1}, {2, 3}, {4, 5}, {6, 7}},          // a first run of one span before a longer one
      {{3, 4}, {0, 2}, {0, 2}, {1, 2}, {3, 4}, {0, 2}},  // equal spans in three runs
      {{9, 10}, {5, 6}, {3, 4}, {1, 2}, {0, 1}},         // five runs of one span
      rachas(2, 300),
      rachas(3, 300),
      rachas(orden_por_posicion::kRachasQueSeFunden, 100),
      rachas(orden_por_posicion::kRachasQueSeFunden + 1, 100),
  };
  for (const auto& l : listas) como_el_orden_estable(numerados(l));
  // A long head in order with a few runs appended, as many as are merged and one more, their
  // spans equal to some of the head's, and one run that reaches before the head's first span.
  for (const size_t cuantas : {size_t{3}, orden_por_posicion::kRachasQueSeFunden + 1}) {
    std::vector<std::pair<uint64_t, uint64_t>> l;
    for (uint64_t s = 1; s <= 900; ++s) l.push_back({s, s + 2 + s % 2});
    for (const auto& p : rachas(cuantas, 30)) l.push_back(p);
    como_el_orden_estable(numerados(l));
  }
}

}  // namespace
}  // namespace motor
