/*
 * Checks the detection entries from the outside: a short text and hand-made outside spans go in,
 * and the covered text, the foreign markers, the decision and the call's record of outside spans
 * are compared. Each test builds its own conversation, so marker numbers start at 1 in it, and
 * runs that must share markers or remembered names are given the same one. The call object
 * outlives a single run, so its record has to be read before the next run starts it afresh.
 */
#include "motor/deteccion/deteccion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/deteccion/llamada_de_prueba.h"
#include "motor/nucleo/conversacion.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/perfil.h"

namespace motor {
namespace {

using prueba::llamada;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

using Tramos = std::vector<Tramo>;

Conversacion conversacion_nueva() { return Conversacion{perfil_por_defecto(), AlmacenDeMarcadores(claves_frescas(kTablasDelAlmacen))}; }

// Offsets count bytes and `fin` is exclusive: in "Ana Ruiz", t(0, 8) covers the whole name and
// t(0, 3) only "Ana".
Tramo t(uint64_t inicio, uint64_t fin, uint8_t categoria = categoria::kPersona, uint8_t confianza = 1) {
  return {inicio, fin, categoria, confianza, 0};
}

// Returns a copy of the ranges left by the latest run on the shared call.
std::vector<RangoDeBytes> rangos_anotados() { return llamada().tramos_externos.rangos; }

TEST(Detectar, UnTextoVacioDaSalidaVaciaYObserva) {
  Conversacion c = conversacion_nueva();
  const ResultadoDeLaDeteccion r = detectar(llamada(), c, "", {});
  EXPECT_EQ(r.salida, "");
  EXPECT_EQ(r.decision.accion, 0);
  EXPECT_THAT(r.marcadores_rancios, IsEmpty());
}

TEST(Detectar, LosTramosDeFueraSeTapanYGuardanSuMarcador) {
  Conversacion c = conversacion_nueva();
  const ResultadoDeLaDeteccion r = detectar(llamada(), c, "Escribe Ana Ruiz a Acme", Tramos{t(8, 16), t(19, 23, categoria::kOrganizacion)});
  EXPECT_EQ(r.salida, "Escribe [PERSON_1] a [ORGANIZATION_1]");
  ASSERT_TRUE(r.escrito.has_value());
  EXPECT_EQ(r.escrito->tapados.size(), 2u);
  // The second run shares the store, so the same value gets its first marker back, not a new
  // number.
  EXPECT_EQ(detectar(llamada(), c, "Ana Ruiz otra vez", Tramos{t(0, 8)}).salida, "[PERSON_1] otra vez");
}

TEST(Detectar, TramosRechazadosDanLoMismoQueNingunTramo) {
  const std::string texto = "Ana Ruiz";
  Conversacion sin_tramos = conversacion_nueva();
  const ResultadoDeLaDeteccion esperado = detectar(llamada(), sin_tramos, texto, {});
  // One list for each ground of refusal: an end past the 8 bytes, a category that is not admitted,
  // and an empty span. In the second list t(0, 3) is valid by itself, yet one bad span discards
  // the whole list.
  const std::vector<std::vector<Tramo>> rechazados = {{t(0, 30)}, {t(0, 3), t(0, 8, categoria::kDireccion)}, {t(4, 4)}};
  for (const auto& externos : rechazados) {
    // A fresh store for each list keeps the count of stored values comparable with the run without
    // spans.
    Conversacion c = conversacion_nueva();
    const ResultadoDeLaDeteccion r = detectar(llamada(), c, texto, externos);
    EXPECT_EQ(r.salida, esperado.salida);
    EXPECT_EQ(r.reglas.tramos.size(), esperado.reglas.tramos.size());
    EXPECT_THAT(rangos_anotados(), IsEmpty()) << "the record is that of a text without outside spans";
    EXPECT_EQ(c.almacen.marcador_por_valor.size(), sin_tramos.almacen.marcador_por_valor.size());
  }
}

TEST(Detectar, ConTramosComprobadosUnRechazoNoDaResultado) {
  Conversacion c = conversacion_nueva();
  EXPECT_FALSE(detectar_con_tramos_comprobados(llamada(), c, "Ana Ruiz", Tramos{t(0, 30)}).has_value());
  EXPECT_FALSE(detectar_con_tramos_comprobados(llamada(), c, "Ana Ruiz", Tramos{t(0, 8, categoria::kTelefono)}).has_value());
  const auto r = detectar_con_tramos_comprobados(llamada(), c, "Ana Ruiz", Tramos{t(0, 8)});
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->salida, "[PERSON_1]");
  ASSERT_EQ(rangos_anotados().size(), 1u);
  EXPECT_EQ(rangos_anotados()[0].fin, 8u);
}

TEST(Detectar, UnMarcadorAjenoSeListaYUnoDadoNo) {
  Conversacion c = conversacion_nueva();
  // This run hands out [PERSON_1], which is why only [PERSONA_7] counts as foreign below.
  ASSERT_EQ(detectar(llamada(), c, "Ana", Tramos{t(0, 3)}).salida, "[PERSON_1]");
  const ResultadoDeLaDeteccion r = detectar(llamada(), c, "[PERSON_1] y [PERSONA_7] hablan", {});
  EXPECT_THAT(r.marcadores_rancios, ElementsAre("[PERSONA_7]"));
  EXPECT_EQ(r.salida, "[PERSON_1] y [PERSONA_7] hablan");
}

TEST(Detectar, ElTextoDelOcrNoAnotaTramosDeFuera) {
  Conversacion c = conversacion_nueva();
  ASSERT_EQ(detectar(llamada(), c, "Ana Ruiz", Tramos{t(0, 8)}).salida, "[PERSON_1]");
  ASSERT_EQ(rangos_anotados().size(), 1u);
  const ResultadoDeLaDeteccion r = detectar_texto_del_ocr(llamada(), c, "Ana Ruiz");
  EXPECT_THAT(rangos_anotados(), IsEmpty());
  // The record still takes the length of the new text, 8 bytes, though it holds no ranges.
  EXPECT_EQ(llamada().tramos_externos.largo, 8u);
  EXPECT_EQ(r.decision.politica, "default-1");
}

TEST(Detectar, UnSegmentoConNombresPropiosNoCambiaLosRecordados) {
  Conversacion c = conversacion_nueva();
  // Set directly, the remembered name has no marker yet, so "Luis Mora" takes number 1.
  c.almacen.recordados = {"Ana Ruiz"};
  const std::vector<std::string> del_segmento = {"Eva Gil", "Ana Ruiz", "Eva Gil"};
  // The covered name is learned as any other; the segment's own names are not kept.
  const ResultadoDeLaDeteccion r = detectar_con_nombres_del_segmento(llamada(), c, "Luis Mora", del_segmento, Tramos{t(0, 9)});
  EXPECT_EQ(r.salida, "[PERSON_1]");
  EXPECT_THAT(c.almacen.recordados, ElementsAre("Ana Ruiz", "Luis Mora"));
}

TEST(PasarLasReglas, FueraDeLaConversacionTodoMarcadorEsAjenoYNadaSeGuarda) {
  Perfil p = perfil_por_defecto();
  p.idioma_de_las_etiquetas = 1;
  const ResultadoDeLaDeteccion r = pasar_las_reglas(llamada(), p, "Hola [PERSON_1]");
  EXPECT_EQ(r.salida, "Hola [PERSON_1]");
  // The rules alone use a store of their own that has given nothing out, so even a well-formed
  // marker is foreign.
  EXPECT_THAT(r.marcadores_rancios, ElementsAre("[PERSON_1]"));
  EXPECT_EQ(r.idioma, 1);
  EXPECT_EQ(r.decision.accion, 0);
}

}  // namespace
}  // namespace motor
