// The coverage walk of the organisation span list against the list's own overlap question:
// spans present at the start, unsorted, nested and of other kinds, and appended ones, in
// order and out of it.
#include "motor/reglas/organizaciones/marcado_de_organizaciones.h"

#include <gtest/gtest.h>

#include <cstdint>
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

}  // namespace
}  // namespace motor
