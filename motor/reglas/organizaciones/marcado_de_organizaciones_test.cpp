// The coverage walk of the organisation span list against the list's own overlap question:
// spans present at the start, unsorted, nested and of other kinds, and appended ones, in
// order and out of it.
#include "motor/reglas/organizaciones/marcado_de_organizaciones.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "motor/nucleo/categorias.h"

namespace motor {
namespace {

TEST(CoberturaDeLaLista, CubreLoQueLaListaSolapa) {
  std::vector<Tramo> tramos = {
      {30, 34, categoria::kPersona, 1, 0},        {2, 20, categoria::kOrganizacion, 1, 0},
      {4, 6, categoria::kTelefono, 1, 0},         {22, 23, categoria::kOrganizacion, 1, 0},
      {22, 22, categoria::kOrganizacion, 1, 0},   {40, 41, categoria::kPersona, 1, 0},
  };
  ListaDeOrganizaciones lista(tramos);
  // In order, then one before them (kept apart by the list), then one after all.
  lista.anadir(44, 47);
  lista.anadir(50, 52);
  lista.anadir(36, 38);
  lista.anadir(55, 58);
  ListaDeOrganizaciones::Cobertura cobertura(lista);
  std::vector<bool> esperado, hallado;
  for (uint64_t p = 0; p < 62; ++p) {
    esperado.push_back(lista.solapa(p, p + 1));
    hallado.push_back(cobertura.cubre(p));
  }
  EXPECT_EQ(hallado, esperado);
  // Positions asked again, or out of order, are answered alike.
  for (const uint64_t p : {37u, 5u, 21u, 56u, 0u}) EXPECT_EQ(cobertura.cubre(p), lista.solapa(p, p + 1)) << p;
  EXPECT_TRUE(cobertura.cubre(3));
  EXPECT_FALSE(cobertura.cubre(38));
}

bool solapa_en_la_lista(const std::vector<Tramo>& tramos, uint64_t a, uint64_t b) {
  for (const Tramo& t : tramos)
    if (t.inicio < b && t.fin > a) return true;
  return false;
}

// The overlap question, read run by run before the index is made: a few runs by start (one
// long, with empty spans and a span reaching far on), too many runs, and none; questions in text
// order, far ahead, going back and empty ones; then appends, and an index that another
// question makes in the middle of the walk.
TEST(ListaDeOrganizaciones, SolapaPorCorridasComoLaLista) {
  std::vector<Tramo> pocas = {
      {0, 2, categoria::kPersona, 1, 0},   {3, 3, categoria::kPersona, 1, 0},     {4, 40, categoria::kOrganizacion, 1, 0},
      {41, 42, categoria::kPersona, 1, 0}, {43, 44, categoria::kPersona, 1, 0},   {45, 46, categoria::kPersona, 1, 0},
      {47, 48, categoria::kPersona, 1, 0}, {49, 50, categoria::kPersona, 1, 0},   {60, 62, categoria::kPersona, 1, 0},
      {10, 12, categoria::kTelefono, 1, 0}, {52, 52, categoria::kTelefono, 1, 0}, {70, 71, categoria::kTelefono, 1, 0},
      {1, 1, categoria::kPersona, 1, 0},
  };
  std::vector<Tramo> muchas;
  for (uint64_t k = 0; k < 20; ++k) muchas.push_back({70 - k * 3, 70 - k * 3 + 1 + k % 2, categoria::kPersona, 1, 0});
  std::vector<std::pair<uint64_t, uint64_t>> preguntas;
  for (uint64_t a = 0; a < 75; ++a) preguntas.push_back({a, a + 1 + a % 3});
  for (const uint64_t a : {66u, 2u, 3u, 1u, 52u, 30u, 0u, 71u}) {
    preguntas.push_back({a, a});
    preguntas.push_back({a, a + 1});
  }
  for (const std::vector<Tramo>& inicial : {pocas, muchas, std::vector<Tramo>{}}) {
    for (const bool con_indice : {false, true}) {
      std::vector<Tramo> tramos = inicial;
      ListaDeOrganizaciones lista(tramos);
      for (size_t k = 0; k < preguntas.size(); ++k) {
        const auto [a, b] = preguntas[k];
        if (con_indice && k == 40) (void)lista.cubierta_por(a, b);
        if (k == 60) lista.anadir(90, 92);
        EXPECT_EQ(lista.solapa(a, b), solapa_en_la_lista(tramos, a, b)) << a << " " << b;
      }
      lista.anadir(80, 84);
      lista.anadir(76, 78);
      for (uint64_t a = 70; a < 95; ++a) EXPECT_EQ(lista.solapa(a, a + 2), solapa_en_la_lista(tramos, a, a + 2)) << a;
    }
  }
}

// The spans of the list that overlap [a, b), in list order: what the list answers when all
// of them are indexed, as after a removal.
std::vector<Tramo> solapados_en_la_lista(const std::vector<Tramo>& tramos, uint64_t a, uint64_t b) {
  std::vector<Tramo> salida;
  for (const Tramo& t : tramos)
    if (t.inicio < b && t.fin > a) salida.push_back(t);
  return salida;
}

bool mismos(const std::vector<Tramo>& x, const std::vector<Tramo>& y) {
  if (x.size() != y.size()) return false;
  for (size_t k = 0; k < x.size(); ++k)
    if (x[k].inicio != y[k].inicio || x[k].fin != y[k].fin || x[k].categoria != y[k].categoria) return false;
  return true;
}

// The index follows the list through its removals: spans present at the start in a few runs
// by start or in many, spans of one start, and spans appended in order and out of it before
// each removal, which must come back in list order with the right ends; the index made by
// questions before the first append, or by the first removal itself.
TEST(ListaDeOrganizaciones, TrasRetirarResponde) {
  std::vector<Tramo> en_corridas = {
      {10, 14, categoria::kOrganizacion, 1, 0}, {20, 25, categoria::kPersona, 1, 0},
      {20, 22, categoria::kPersona, 1, 0},      {40, 44, categoria::kOrganizacion, 1, 0},
      {5, 9, categoria::kPersona, 1, 0},        {20, 30, categoria::kOrganizacion, 1, 0},
      {60, 61, categoria::kPersona, 1, 0},      {0, 3, categoria::kOrganizacion, 1, 0},
      {20, 21, categoria::kPersona, 1, 0},
  };
  std::vector<Tramo> en_muchas;
  for (uint64_t k = 0; k < 40; ++k) en_muchas.push_back({(k * 37) % 70, (k * 37) % 70 + 1 + k % 3,
                                                         k % 2 ? categoria::kPersona : categoria::kOrganizacion, 1, 0});
  for (const std::vector<Tramo>& inicial : {en_corridas, en_muchas}) {
    for (const bool preguntada_antes : {true, false}) {
      std::vector<Tramo> tramos = inicial;
      ListaDeOrganizaciones lista(tramos);
      for (uint64_t a = 0; a < 75 && preguntada_antes; ++a)
        for (uint64_t b = a + 1; b < 76; b += 3)
          ASSERT_TRUE(mismos(lista.solapados(a, b), solapados_en_la_lista(tramos, a, b))) << a << " " << b;
      lista.anadir(80, 84);
      lista.anadir(76, 78);
      lista.anadir(90, 91);
      lista.quitar_personas_de_una_palabra(std::string(100, 'x'), 19, 26);
      lista.anadir(95, 96);
      lista.anadir(85, 86);
      lista.quitar_dentro(8, 15);
      for (const Tramo& t : tramos) EXPECT_FALSE(t.inicio >= 8 && t.fin <= 15) << t.inicio;
      for (uint64_t a = 0; a < 99; ++a)
        for (uint64_t b = a + 1; b < 100; b += 3)
          ASSERT_TRUE(mismos(lista.solapados(a, b), solapados_en_la_lista(tramos, a, b))) << a << " " << b;
    }
  }
}

// The covering span of least start, the first in the list of those: what the list answers.
std::optional<RangoDeBytes> cubierta_en_la_lista(const std::vector<Tramo>& tramos, uint64_t a, uint64_t b) {
  std::optional<RangoDeBytes> cubierta;
  for (const Tramo& t : tramos)
    if (t.inicio <= a && t.fin >= b && (!cubierta || t.inicio < cubierta->inicio)) cubierta = RangoDeBytes{t.inicio, t.fin};
  return cubierta;
}

// A list of many stages, each in order of start over the same stretch, spans of one start and
// different ends in several of them: the index sorted by digits of the start, over a stretch
// that crosses the low digit, and one that reaches past both digits, which is sorted apart.
TEST(ListaDeOrganizaciones, IndiceDeMuchasEtapasComoLaLista) {
  for (const uint64_t base : {uint64_t{0}, uint64_t{2030}, (uint64_t{1} << 22) - 30}) {
    std::vector<Tramo> tramos;
    for (uint64_t etapa = 0; etapa < 12; ++etapa)
      for (uint64_t k = 0; k < 24; ++k) {
        const uint64_t inicio = base + k * 3 + etapa % 3;
        tramos.push_back({inicio, inicio + 1 + (etapa + k) % 4,
                          etapa % 2 ? categoria::kPersona : categoria::kOrganizacion, 1, 0});
      }
    ListaDeOrganizaciones lista(tramos);
    for (uint64_t a = base; a < base + 76; ++a)
      for (uint64_t b = a + 1; b < a + 6; ++b) {
        const std::optional<RangoDeBytes> cubierta = lista.cubierta_por(a, b), esperada = cubierta_en_la_lista(tramos, a, b);
        ASSERT_EQ(cubierta.has_value(), esperada.has_value()) << a << " " << b;
        if (cubierta) {
          EXPECT_EQ(std::pair(cubierta->inicio, cubierta->fin), std::pair(esperada->inicio, esperada->fin));
        }
        ASSERT_TRUE(mismos(lista.solapados(a, b), solapados_en_la_lista(tramos, a, b))) << a << " " << b;
      }
  }
}

}  // namespace
}  // namespace motor
