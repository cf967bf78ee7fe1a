/*
 * Checks the span order at two levels: the sign of the comparison for pairs of spans, and the
 * lists that `ordenar_tramos` builds from it. Several pairs have later keys that favour the loser,
 * which shows that a key is read only when those before it tie; spans equal in every key show that
 * the sort is stable.
 */
#include "motor/nucleo/orden_de_tramos.h"

#include <gtest/gtest.h>

#include <vector>

#include "motor/nucleo/categorias.h"

namespace motor {
namespace {

Tramo tramo(uint64_t inicio, uint64_t fin, uint8_t categoria, uint8_t confianza, uint8_t marca = 0) {
  return Tramo{inicio, fin, categoria, confianza, marca};
}

TEST(OrdenDeTramos, TablaDePrioridades) {
  int comunes = 0;
  // Each comparison adds 1 when the priority is 60 and 0 otherwise, over codes 0 to 243.
  for (int c = 0; c < 244; ++c) comunes += prioridad_de_categoria(static_cast<uint8_t>(c)) == 60;
  EXPECT_EQ(comunes, 120);  // the common value; a mistyped row shows here
  for (int c = 244; c < 256; ++c) EXPECT_EQ(prioridad_de_categoria(static_cast<uint8_t>(c)), 0) << c;
  EXPECT_EQ(prioridad_de_categoria(categoria::kClave), 100);
  EXPECT_EQ(prioridad_de_categoria(categoria::kTermino), 95);
  EXPECT_EQ(prioridad_de_categoria(categoria::kZlm), 92);
  EXPECT_EQ(prioridad_de_categoria(categoria::kIban), 90);
  EXPECT_EQ(prioridad_de_categoria(categoria::kPersona), 62);
  EXPECT_EQ(prioridad_de_categoria(categoria::kOrganizacion), 58);
  EXPECT_EQ(prioridad_de_categoria(categoria::kImporte), 25);
  EXPECT_EQ(prioridad_de_categoria(categoria::kTelefono), 30);
  EXPECT_EQ(prioridad_de_categoria(categoria::kIdentificador), 35);
  EXPECT_EQ(prioridad_de_categoria(categoria::kCups), 87);
  EXPECT_EQ(prioridad_de_categoria(categoria::kPaCss), 84);
}

struct CasoDeOrden {
  const char* nombre;
  Tramo primero;  // must come first whichever order they are given in
  Tramo segundo;
};

TEST(OrdenDeTramos, QuienVaPrimero) {
  // In the second row priority decides at once, so a span of length 1 and confidence 0 beats one
  // of length 50 and confidence 2. In the fifth, confidence is 1 on both sides and the lengths 9 -
  // 7 and 2 - 0 are both 2, so the category code decides, although the winner starts at 7 and the
  // loser at 0.
  const CasoDeOrden casos[] = {
      {"persona antes que organizacion", tramo(0, 10, categoria::kPersona, 1), tramo(0, 10, categoria::kOrganizacion, 1)},
      {"mas prioridad aunque mas corto", tramo(5, 6, categoria::kClave, 0), tramo(0, 50, categoria::kDni, 2)},
      {"mas largo a igual prioridad", tramo(20, 30, categoria::kDeExpedienteJudicial, 1), tramo(0, 5, categoria::kDeExpedienteJudicial, 1)},
      {"media antes que baja aunque empiece despues", tramo(40, 45, categoria::kDeExpedienteJudicial, 1), tramo(0, 5, categoria::kDeExpedienteJudicial, 0)},
      {"codigo menor a igual prioridad", tramo(7, 9, categoria::kDeExpedienteJudicial, 1), tramo(0, 2, categoria::kDeNumCliente, 1)},
      {"inicio menor cuando todo lo demas es igual", tramo(3, 8, categoria::kDeExpedienteJudicial, 1), tramo(4, 9, categoria::kDeExpedienteJudicial, 1)},
      {"persona antes que organizacion con confianza baja", tramo(2, 12, categoria::kPersona, 0), tramo(2, 12, categoria::kOrganizacion, 0)},
  };
  for (const auto& c : casos) {
    EXPECT_TRUE(orden_de_tramos(c.primero, c.segundo) < 0) << c.nombre;
    EXPECT_TRUE(orden_de_tramos(c.segundo, c.primero) > 0) << c.nombre;
    // Given loser first, so a sort that moved nothing would fail.
    std::vector<Tramo> v{c.segundo, c.primero};
    ordenar_tramos(v);
    EXPECT_EQ(v[0].categoria, c.primero.categoria) << c.nombre;
    // Where both spans share a category, the start is what tells them apart.
    EXPECT_EQ(v[0].inicio, c.primero.inicio) << c.nombre;
  }
}

TEST(OrdenDeTramos, EmpatesConservanElOrdenDeEntrada) {
  // Equal in every key; only the flag tells them apart.
  std::vector<Tramo> v{tramo(0, 4, categoria::kItDni, 1, 1), tramo(0, 4, categoria::kItDni, 1, 0), tramo(9, 20, categoria::kPersona, 1),
                       tramo(0, 4, categoria::kItDni, 1, 1)};
  EXPECT_TRUE(orden_de_tramos(v[0], v[1]) == 0);
  ordenar_tramos(v);
  // The person comes from third place to the front by priority; the other three keep their input
  // flags 1, 0, 1, where a sort that read the flag would have put the two 1s together.
  EXPECT_EQ(v[0].categoria, categoria::kPersona);
  EXPECT_EQ(v[1].marca, 1);
  EXPECT_EQ(v[2].marca, 0);
  EXPECT_EQ(v[3].marca, 1);
}

TEST(OrdenDeTramos, ListasVaciasYDeUno) {
  std::vector<Tramo> vacia;
  ordenar_tramos(vacia);
  EXPECT_TRUE(vacia.empty());
  std::vector<Tramo> uno{tramo(3, 4, categoria::kAuAcn, 0, 1)};
  ordenar_tramos(uno);
  EXPECT_EQ(uno[0].inicio, 3u);
  EXPECT_EQ(uno[0].marca, 1);
}

}  // namespace
}  // namespace motor
