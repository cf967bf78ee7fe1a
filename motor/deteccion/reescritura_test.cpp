#include "motor/deteccion/reescritura.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/nucleo/categorias.h"

namespace motor {
namespace {

TEST(AplicarReescrituras, CopiaElRestoYAnotaCadaSustitutoDondeQuedo) {
  const std::vector<Reescritura> r = {{1, 3, "fi"}, {6, 2, {}}, {9, 0, "XYZ"}};
  //                                   "a" + [ﬁ] + "le" + [ab] + "c" + ^ + "de"
  const TextoReescrito t = aplicar_reescrituras("a\xEF\xAC\x81leabcde", r);
  EXPECT_EQ(t.texto, "afilecXYZde");
  const std::vector<ReescrituraHecha> esperadas = {{1, 2, 1, 3}, {5, 0, 6, 2}, {6, 3, 9, 0}};
  EXPECT_EQ(t.hechas, esperadas);
}

TEST(AplicarReescrituras, DeDosQueSeSolapanCaeLaQueEmpiezaDespues) {
  const std::vector<Reescritura> r = {{0, 4, "X"}, {2, 1, "Y"}, {4, 1, "Z"}};
  const TextoReescrito t = aplicar_reescrituras("abcdef", r);
  EXPECT_EQ(t.texto, "XZf");
  ASSERT_EQ(t.hechas.size(), 2u);
  EXPECT_EQ(t.hechas[1].inicio, 4u);
}

TEST(AplicarReescrituras, SinReescriturasElTextoQuedaIgual) {
  const TextoReescrito t = aplicar_reescrituras("Sin cambios", {});
  EXPECT_EQ(t.texto, "Sin cambios");
  EXPECT_TRUE(t.hechas.empty());
}

TEST(PlegarSinPuntos, QuitaPuntosYAcentosLatinosYNadaMas) {
  EXPECT_EQ(plegar_sin_puntos("Sr."), "sr");
  EXPECT_EQ(plegar_sin_puntos("Dª"), "da");
  EXPECT_EQ(plegar_sin_puntos("Dña."), "dna");
  EXPECT_EQ(plegar_sin_puntos("Sig.ra"), "sigra");
  EXPECT_EQ(plegar_sin_puntos("Nº"), "no");
  EXPECT_EQ(plegar_sin_puntos("PRÉNOM"), "prenom");
  EXPECT_EQ(plegar_sin_puntos("ÀÉÎÕÜÇÑàéîõüçñ"), "aeioucnaeioucn");
  // Letters outside the fold's table stay as written.
  EXPECT_EQ(plegar_sin_puntos("ÅÆØÝÿß"), "ÅÆØÝÿß");
  EXPECT_EQ(plegar_sin_puntos("Ωμέγα"), "Ωμέγα");
}

// "Xﬁle Doña x": the ligature took 3 bytes and gave 2, the title pair "D./Dª" (6 bytes)
// gave "Doña" (5 bytes).
class VueltaDeReescriturasTest : public ::testing::Test {
 protected:
  const std::string entrada = "X\xEF\xAC\x81le D./D\xC2\xAA x";
  const TextoReescrito r =
      aplicar_reescrituras(entrada, std::vector<Reescritura>{{1, 3, "fi"}, {7, 6, "Doña"}});
};

TEST_F(VueltaDeReescriturasTest, LosExtremosVuelvenAlTextoDado) {
  ASSERT_EQ(r.texto, "Xfile Doña x");
  const VueltaDeReescrituras v(r.hechas);
  struct Caso {
    uint64_t inicio, fin;          // in the rewritten text
    uint64_t inicio_dado, fin_dado;  // in the given one
  };
  const Caso casos[] = {
      {0, 5, 0, 6},     // across the ligature: all 3 of its bytes
      {2, 5, 1, 6},     // from inside the ligature: from its start
      {0, 2, 0, 4},     // ending inside the ligature: at its end
      {6, 8, 7, 13},    // ending inside "Doña": at the end of the replaced pair
      {6, 11, 7, 13},   // the whole substitute
      {12, 13, 14, 15}, // after both edits
      {5, 6, 6, 7},     // between them
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(v.inicio(c.inicio), c.inicio_dado) << c.inicio;
    EXPECT_EQ(v.fin(c.fin), c.fin_dado) << c.fin;
  }
}

TEST_F(VueltaDeReescriturasTest, DevuelveLasTresListas) {
  ResultadoDeLasReglas reglas;
  reglas.tramos.push_back({0, 5, categoria::kIdentificador, 1, 0});
  reglas.entradas_de_nombres.push_back({6, 11, categoria::kPersona, 1, 0});
  reglas.rangos_de_nombres_revisados.push_back({2, 8});
  VueltaDeReescrituras(r.hechas).devolver(reglas);
  EXPECT_EQ(reglas.tramos[0].inicio, 0u);
  EXPECT_EQ(reglas.tramos[0].fin, 6u);
  EXPECT_EQ(reglas.tramos[0].categoria, categoria::kIdentificador);
  EXPECT_EQ(reglas.entradas_de_nombres[0].inicio, 7u);
  EXPECT_EQ(reglas.entradas_de_nombres[0].fin, 13u);
  EXPECT_EQ(reglas.rangos_de_nombres_revisados[0].inicio, 1u);
  EXPECT_EQ(reglas.rangos_de_nombres_revisados[0].fin, 13u);
}

TEST(VueltaDeReescrituras, UnBorradoNoTieneInterior) {
  // "ab/cd" with "/cd" deleted: "ab"; offset 2 is the end of the text in both.
  const TextoReescrito r = aplicar_reescrituras("ab/cd ef", std::vector<Reescritura>{{2, 3, {}}});
  ASSERT_EQ(r.texto, "ab ef");
  const VueltaDeReescrituras v(r.hechas);
  EXPECT_EQ(v.inicio(2), 2u);
  EXPECT_EQ(v.fin(2), 2u);
  EXPECT_EQ(v.inicio(3), 6u);
  EXPECT_EQ(v.fin(5), 8u);
}

}  // namespace
}  // namespace motor
