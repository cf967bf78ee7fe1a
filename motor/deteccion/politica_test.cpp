/*
 * Checks what the policy decision makes of span lists built by hand against one small profile. The
 * profile's rows turn a code and a confidence into an action, and the tests read the code lists,
 * the copied warnings, the highest action or the profile's name. No text is scanned, so offsets
 * serve only to tell spans apart.
 */
#include "motor/deteccion/politica.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/nucleo/perfil.h"

namespace motor {
namespace {

using A = AccionDeCategoria;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Code 10 cleans when sure and suggests below; 11 warns; 12 blocks; 13 has two words, the
// first of which must decide; everything else falls to the default action.
Perfil perfil_de_prueba(A por_defecto = A::Observar) {
  Perfil p;
  p.nombre = "prueba-1";
  p.accion_por_defecto = por_defecto;
  p.propiedades = {PropiedadesDeCategoria::de(categoria::kAuMedicare, 2, A::Limpiar, A::Sugerir),
                   PropiedadesDeCategoria::de(categoria::kAuIhi, 1, A::Avisar, A::Observar),
                   PropiedadesDeCategoria::de(categoria::kAuHpiI, 1, A::Bloquear, A::Bloquear),
                   PropiedadesDeCategoria::de(categoria::kAuHpiO, 1, A::Sugerir, A::Sugerir),
                   PropiedadesDeCategoria::de(categoria::kAuHpiO, 1, A::Bloquear, A::Bloquear)};
  return p;
}

Tramo tramo(uint64_t inicio, uint8_t categoria, uint8_t confianza) {
  return {inicio, inicio + 3, categoria, confianza, 0};
}

// With no span the action stays at 0, yet the profile's name is still filled in.
TEST(DecisionDeLaPolitica, UnaListaVaciaSoloObserva) {
  const DecisionDeLaPolitica d = decidir_la_politica(perfil_de_prueba(), {});
  EXPECT_THAT(d.codigos_a_limpiar, IsEmpty());
  EXPECT_THAT(d.codigos_a_sugerir, IsEmpty());
  EXPECT_THAT(d.codigos_a_bloquear, IsEmpty());
  EXPECT_THAT(d.tramos_de_aviso, IsEmpty());
  EXPECT_EQ(d.accion, 0);
  EXPECT_EQ(d.politica, "prueba-1");
}

TEST(DecisionDeLaPolitica, UnCodigoEnDosConfianzasVaALasDosListas) {
  // Confidence 2 reaches the threshold of code 10 and cleans (3); 1 falls short and suggests (2).
  // The third span repeats the first and must add nothing.
  const std::vector<Tramo> tramos = {tramo(0, 10, 2), tramo(5, 10, 1), tramo(9, 10, 2)};
  const DecisionDeLaPolitica d = decidir_la_politica(perfil_de_prueba(), tramos);
  EXPECT_THAT(d.codigos_a_limpiar, ElementsAre(10));
  EXPECT_THAT(d.codigos_a_sugerir, ElementsAre(10));
  EXPECT_EQ(d.accion, 3);
}

TEST(DecisionDeLaPolitica, LosCodigosSeListanUnaVezEnOrdenDeAparicion) {
  Perfil p = perfil_de_prueba();
  // Without a row code 20 would fall to the default and never be listed. The expected order is
  // that of the spans, 20 then 10, not that of the rows.
  p.propiedades.push_back(PropiedadesDeCategoria::de(categoria::kDeNumCliente, 1, A::Limpiar, A::Limpiar));
  const std::vector<Tramo> tramos = {tramo(0, 20, 1), tramo(4, 10, 2), tramo(8, 20, 0), tramo(12, 10, 2)};
  EXPECT_THAT(decidir_la_politica(p, tramos).codigos_a_limpiar, ElementsAre(20, 10));
}

TEST(DecisionDeLaPolitica, LosAvisosSonCopiasEnElOrdenDeLaLista) {
  // The copies are not sorted by position: the span at 9 stays ahead of the one at 2.
  const std::vector<Tramo> tramos = {tramo(9, 11, 1), tramo(0, 11, 0), tramo(2, 11, 2)};
  const DecisionDeLaPolitica d = decidir_la_politica(perfil_de_prueba(), tramos);
  ASSERT_EQ(d.tramos_de_aviso.size(), 2u);  // the one at confidence 0 is only observed
  EXPECT_EQ(d.tramos_de_aviso[0].inicio, 9u);
  EXPECT_EQ(d.tramos_de_aviso[1].inicio, 2u);
  EXPECT_EQ(d.tramos_de_aviso[1].confianza, 2);
  EXPECT_EQ(d.accion, 1);
}

struct CasoDeAccion {
  const char* nombre;
  std::vector<Tramo> tramos;
  A por_defecto;
  uint8_t accion;
};

TEST(DecisionDeLaPolitica, LaAccionMasAltaDecideElTexto) {
  // The first case meets actions 3, 4 and 1, and 4 wins from the middle. In the second, code 13
  // has a row that suggests before one that blocks, so it gives 2, not 4.
  const CasoDeAccion casos[] = {
      {"un solo bloqueo basta", {tramo(0, 10, 2), tramo(4, 12, 0), tramo(8, 11, 1)}, A::Observar, 4},
      {"la primera palabra del codigo manda", {tramo(0, 13, 2)}, A::Observar, 2},
      {"sin palabra, la accion por defecto", {tramo(0, 99, 2)}, A::Avisar, 1},
      {"la por defecto tambien puede limpiar", {tramo(0, 99, 0), tramo(5, 11, 1)}, A::Limpiar, 3},
  };
  for (const CasoDeAccion& c : casos) {
    EXPECT_EQ(decidir_la_politica(perfil_de_prueba(c.por_defecto), c.tramos).accion, c.accion) << c.nombre;
  }
}

TEST(DecisionDeLaPolitica, UnBloqueoPorDefectoListaElCodigo) {
  // Code 50 has no row: an action taken by default lists the code just as a row's action does.
  const DecisionDeLaPolitica d = decidir_la_politica(perfil_de_prueba(A::Bloquear), std::vector{tramo(0, 50, 1)});
  EXPECT_THAT(d.codigos_a_bloquear, ElementsAre(50));
  EXPECT_EQ(d.accion, 4);
}

}  // namespace
}  // namespace motor
