/*
 * Checks how the assembler joins rule spans, policy decision and marker store into one result.
 * Small builders make the spans, rule results, decisions and stores by hand, so no recogniser or
 * policy runs. The cases cover the paths that write markers and those that must return the text
 * unchanged: a block, no codes to write, and exhausted counters.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "motor/deteccion/ejecucion.h"
#include "motor/nucleo/conversacion.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/perfil.h"

namespace motor {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

constexpr uint8_t kBloquear = static_cast<uint8_t>(AccionDeCategoria::Bloquear);

Tramo t(uint64_t inicio, uint64_t fin, uint8_t categoria) { return {inicio, fin, categoria, 1, 0}; }

ResultadoDeLasReglas reglas_con(std::vector<Tramo> tramos) {
  ResultadoDeLasReglas r;
  r.tramos = std::move(tramos);
  return r;
}

// The default action has to differ from kBloquear, or the assembler would skip the writing that
// most cases look at.
DecisionDeLaPolitica limpiando(std::vector<uint8_t> codigos, uint8_t accion = 3) {
  DecisionDeLaPolitica d;
  d.codigos_a_limpiar = std::move(codigos);
  d.politica = "default-1";
  d.accion = accion;
  return d;
}

AlmacenDeMarcadores almacen_nuevo() { return AlmacenDeMarcadores(claves_frescas(kTablasDelAlmacen)); }

// The store never gave [PERSONA_7], so it is reported as foreign. The span and the code to clean
// come through untouched, which shows that a block stops the writing but loses none of the
// findings.
TEST(EnsamblarResultado, UnTextoBloqueadoVuelveIgualConSusMarcadoresAjenos) {
  const std::string texto = "Ana [PERSONA_7] Ruiz";
  AlmacenDeMarcadores almacen = almacen_nuevo();
  const ResultadoDeLaDeteccion r = ensamblar_resultado(texto, reglas_con({t(0, 3, categoria::kPersona)}),
                                                       limpiando({categoria::kPersona}, kBloquear), &almacen, 1);
  EXPECT_EQ(r.salida, texto);
  EXPECT_FALSE(r.escrito.has_value());
  EXPECT_EQ(r.decision.accion, kBloquear);
  EXPECT_THAT(r.decision.codigos_a_limpiar, ElementsAre(categoria::kPersona));
  EXPECT_EQ(r.reglas.tramos.size(), 1u);
  EXPECT_THAT(r.marcadores_rancios, ElementsAre("[PERSONA_7]"));
  EXPECT_EQ(r.idioma, 1);
  EXPECT_EQ(almacen.contadores[categoria::kPersona], 7u) << "counters clear the numbers in the text even when blocked";
  // No value was given a marker, since the writer is not reached for a blocked text.
  EXPECT_TRUE(almacen.marcador_por_valor.empty());
}

// The marker the store gave for "Ana Ruiz" is left out although it appears twice, and the foreign
// one, also there twice, is listed once.
TEST(EnsamblarResultado, SoloSonAjenosLosMarcadoresQueElAlmacenNoDio) {
  AlmacenDeMarcadores almacen = almacen_nuevo();
  const std::string dado = marcador_del_valor(almacen, "Ana Ruiz", categoria::kPersona);
  const std::string texto = dado + " y [PERSONA_7] y [PERSONA_7] y " + dado;
  const ResultadoDeLaDeteccion r = ensamblar_resultado(texto, {}, limpiando({}), &almacen, 0);
  EXPECT_THAT(r.marcadores_rancios, ElementsAre("[PERSONA_7]"));
}

TEST(EnsamblarResultado, UnAvisoTapadoSaleDeLaListaYUnoVisibleQueda) {
  const std::string texto = "Ana vive en Calle Mayor 1";
  DecisionDeLaPolitica d = limpiando({categoria::kPersona});
  // Both spans are warnings, but only kPersona is among the codes to write. The name at 0-3 gets
  // covered and its warning goes; the address at 12-25 stays readable and so does its warning.
  d.tramos_de_aviso = {t(0, 3, categoria::kPersona), t(12, 25, categoria::kDireccion)};
  AlmacenDeMarcadores almacen = almacen_nuevo();
  const ResultadoDeLaDeteccion r =
      ensamblar_resultado(texto, reglas_con({t(0, 3, categoria::kPersona), t(12, 25, categoria::kDireccion)}), d, &almacen, 0);
  ASSERT_TRUE(r.escrito.has_value());
  EXPECT_EQ(r.salida, r.escrito->texto);
  EXPECT_EQ(r.salida, "[PERSON_1] vive en Calle Mayor 1");
  ASSERT_EQ(r.decision.tramos_de_aviso.size(), 1u);
  EXPECT_EQ(r.decision.tramos_de_aviso[0].categoria, categoria::kDireccion);
}

// A span was found and the action is no block, so the empty list of codes is the only thing that
// stops the writing here.
TEST(EnsamblarResultado, SinCodigosQueEscribirLaSalidaEsLaEntrada) {
  const std::string texto = "Ana Ruiz";
  AlmacenDeMarcadores almacen = almacen_nuevo();
  DecisionDeLaPolitica d = limpiando({});
  d.accion = 1;
  const ResultadoDeLaDeteccion r = ensamblar_resultado(texto, reglas_con({t(0, 3, categoria::kPersona)}), d, &almacen, 0);
  EXPECT_EQ(r.salida, texto);
  EXPECT_FALSE(r.escrito.has_value());
  EXPECT_EQ(r.decision.accion, 1);
}

TEST(EnsamblarResultado, LosCodigosASugerirTambienSeEscriben) {
  DecisionDeLaPolitica d = limpiando({});
  // The codes to clean are empty, so the marker can come only from the suggested list.
  d.codigos_a_sugerir = {categoria::kPersona};
  d.accion = 2;
  AlmacenDeMarcadores almacen = almacen_nuevo();
  const ResultadoDeLaDeteccion r = ensamblar_resultado("Ana", reglas_con({t(0, 3, categoria::kPersona)}), d, &almacen, 0);
  ASSERT_TRUE(r.escrito.has_value());
  EXPECT_NE(r.salida, "Ana");
  EXPECT_EQ(r.escrito->tapados.size(), 1u);
}

TEST(EnsamblarResultado, SinNumerosQueDarSeBloqueaYElTextoQuedaIgual) {
  struct Caso {
    const char* nombre;
    void (*preparar)(AlmacenDeMarcadores&);
  };
  // The first store arrives with the flag set; the second has its counter at the largest 64-bit
  // value, so there is no next number and the flag goes up during the writing. Both must end in
  // the same block with the text intact.
  const Caso casos[] = {
      {"agotado de antes", [](AlmacenDeMarcadores& a) { a.contador_agotado = true; }},
      {"se agota al escribir",
       [](AlmacenDeMarcadores& a) { a.contadores[categoria::kPersona] = std::numeric_limits<uint64_t>::max(); }},
  };
  for (const Caso& c : casos) {
    AlmacenDeMarcadores almacen = almacen_nuevo();
    c.preparar(almacen);
    const ResultadoDeLaDeteccion r =
        ensamblar_resultado("Ana Ruiz", reglas_con({t(0, 8, categoria::kPersona)}), limpiando({categoria::kPersona}), &almacen, 0);
    EXPECT_EQ(r.salida, "Ana Ruiz") << c.nombre;
    EXPECT_FALSE(r.escrito.has_value()) << c.nombre;
    EXPECT_EQ(r.decision.accion, kBloquear) << c.nombre;
  }
}

// A null store makes the assembler build its own for each call. The 4 in the text raises that
// store's counter, so "Ana" gets 5, on the second pass as on the first. "Ana" sits at 14 because
// the marker takes 10 bytes and " es " four.
TEST(EnsamblarResultado, FueraDeUnaConversacionCadaLlamadaNumeraDesdeElPrincipio) {
  const std::string texto = "[PERSON_4] es Ana";
  for (int vez = 0; vez < 2; ++vez) {
    const ResultadoDeLaDeteccion r =
        ensamblar_resultado(texto, reglas_con({t(14, 17, categoria::kPersona)}), limpiando({categoria::kPersona}), nullptr, 0);
    EXPECT_EQ(r.salida, "[PERSON_4] es [PERSON_5]") << "the own store clears the numbers of the text";
    EXPECT_THAT(r.marcadores_rancios, ElementsAre("[PERSON_4]"));
  }
}

// "Eva" is handed over first, yet "Ana" gets number 1: spans are sorted by position before the
// writer numbers them.
TEST(EnsamblarResultado, LosTramosDesordenadosSeEscribenEnOrdenDelTexto) {
  AlmacenDeMarcadores almacen = almacen_nuevo();
  const ResultadoDeLaDeteccion r = ensamblar_resultado(
      "Ana y Eva", reglas_con({t(6, 9, categoria::kPersona), t(0, 3, categoria::kPersona)}), limpiando({categoria::kPersona}), &almacen, 0);
  EXPECT_EQ(r.salida, "[PERSON_1] y [PERSON_2]");
}

// Neither spans nor codes are given, so the output comes from the fallback copy of the input and
// the action stays as the policy set it.
TEST(EnsamblarResultado, UnTextoVacio) {
  AlmacenDeMarcadores almacen = almacen_nuevo();
  const ResultadoDeLaDeteccion r = ensamblar_resultado("", {}, limpiando({}, 0), &almacen, 0);
  EXPECT_EQ(r.salida, "");
  EXPECT_EQ(r.decision.accion, 0);
  EXPECT_THAT(r.marcadores_rancios, IsEmpty());
  EXPECT_FALSE(r.escrito.has_value());
}

}  // namespace
}  // namespace motor
