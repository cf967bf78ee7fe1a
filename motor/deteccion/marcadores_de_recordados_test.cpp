/*
 * Runs `preparar_marcadores_de_recordados` over a small store and a single span, then reads the
 * value-to-marker map to see which marker each spelling got. Most cases go through `preparar`,
 * which fills the store's names and flags before the call and hands back store and text together.
 * Expected numbers such as `[PERSON_1]` hold because each test starts from a new store.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/deteccion/ejecucion.h"
#include "motor/nucleo/conversacion.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/marcadores.h"

namespace motor {
namespace {

DecisionDeLaPolitica sugiriendo(std::vector<uint8_t> codigos) {
  DecisionDeLaPolitica d;
  // The code is looked for in both the clean and suggest lists, so this one is enough to make the
  // decision act.
  d.codigos_a_sugerir = std::move(codigos);
  d.accion = 2;
  return d;
}

struct Preparado {
  AlmacenDeMarcadores almacen;
  std::string texto;
};

// `texto` holds the term span `termino`; the store remembers `recordados`.
Preparado preparar(std::string texto, std::string_view termino, std::vector<std::string> recordados,
                   const DecisionDeLaPolitica& d, bool sin_variantes = false) {
  Preparado p{AlmacenDeMarcadores(claves_frescas(kTablasDelAlmacen)), std::move(texto)};
  p.almacen.recordados = std::move(recordados);
  p.almacen.sin_variantes = sin_variantes;
  // `termino` must occur in `texto`: a failed search gives a start beyond the end, and the span
  // would be skipped without a marker.
  const size_t i = p.texto.find(termino);
  const std::vector<Tramo> tramos = {{i, i + termino.size(), categoria::kRecordado, 1, 0}};
  preparar_marcadores_de_recordados(p.almacen, p.texto, tramos, d);
  return p;
}

// An empty result means the value has no marker; looking it up adds no entry.
std::string marcador_de(const AlmacenDeMarcadores& a, std::string_view valor) {
  const auto it = a.marcador_por_valor.find(valor);
  return it == a.marcador_por_valor.end() ? "" : it->second;
}

TEST(MarcadoresDeRecordados, ElMismoNombreTomaSuMarcadorDePersona) {
  const Preparado p = preparar("Hola Ana Ruiz", "Ana Ruiz", {"Luis", "Ana Ruiz"}, sugiriendo({categoria::kRecordado}));
  EXPECT_EQ(marcador_de(p.almacen, "Ana Ruiz"), "[PERSON_1]");
  EXPECT_EQ(p.almacen.marcador_por_valor.size(), 1u);
}

TEST(MarcadoresDeRecordados, OtroEspaciadoSeAtaAlMarcadorDelNombre) {
  // Both spellings reduce to the words "Ana Ruiz", so the name takes the marker and the text is
  // linked to it.
  const Preparado p = preparar("Hola Ana \t Ruiz.", "Ana \t Ruiz", {"Ana Ruiz"}, sugiriendo({categoria::kRecordado}));
  EXPECT_EQ(marcador_de(p.almacen, "Ana Ruiz"), "[PERSON_1]");
  EXPECT_EQ(marcador_de(p.almacen, "Ana \t Ruiz"), "[PERSON_1]");
}

TEST(MarcadoresDeRecordados, DeLosNombresConLasMismasPalabrasValeElPrimero) {
  // Names 1 and 2 share one word form and the first keeps it, so the text is linked to "Ana  Ruiz"
  // although it equals the later name.
  const Preparado p = preparar("Hola Ana Ruiz", "Ana Ruiz", {"Luis", "Ana  Ruiz", "Ana Ruiz"}, sugiriendo({categoria::kRecordado}));
  EXPECT_EQ(marcador_de(p.almacen, "Ana  Ruiz"), "[PERSON_1]");
  EXPECT_EQ(marcador_de(p.almacen, "Ana Ruiz"), "[PERSON_1]");
  EXPECT_EQ(p.almacen.marcador_por_valor.size(), 2u);
}

TEST(MarcadoresDeRecordados, SinVariantesElTextoNoSeAta) {
  const Preparado p = preparar("Hola Ana  Ruiz", "Ana  Ruiz", {"Ana Ruiz"}, sugiriendo({categoria::kRecordado}), true);
  EXPECT_EQ(marcador_de(p.almacen, "Ana Ruiz"), "[PERSON_1]");
  EXPECT_EQ(marcador_de(p.almacen, "Ana  Ruiz"), "");
}

TEST(MarcadoresDeRecordados, SinNombreQueCoincidaElTextoTomaMarcadorPropio) {
  // Word order and count both matter: neither name has the form "Ana Ruiz".
  const Preparado p = preparar("Hola Ana Ruiz", "Ana Ruiz", {"Ana", "Ruiz Ana"}, sugiriendo({categoria::kRecordado}));
  EXPECT_EQ(marcador_de(p.almacen, "Ana Ruiz"), "[PERSON_1]");
  EXPECT_EQ(marcador_de(p.almacen, "Ana"), "");
}

TEST(MarcadoresDeRecordados, LosNumerosDelTextoSeSaltan) {
  // Counters rise past the text's own labels first, so 4 is taken and Ana gets 5.
  const Preparado p = preparar("[PERSON_4] y Ana", "Ana", {}, sugiriendo({categoria::kRecordado}));
  EXPECT_EQ(marcador_de(p.almacen, "Ana"), "[PERSON_5]");
}

TEST(MarcadoresDeRecordados, UnValorYaConMarcadorNoCambia) {
  AlmacenDeMarcadores almacen(claves_frescas(kTablasDelAlmacen));
  // The lookup goes by value alone, so a marker of another category also stops a person marker
  // being made.
  const std::string antes = marcador_del_valor(almacen, "Ana", categoria::kTelefono);
  const std::string texto = "Ana";
  const std::vector<Tramo> tramos = {{0, 3, categoria::kRecordado, 1, 0}};
  preparar_marcadores_de_recordados(almacen, texto, tramos, sugiriendo({categoria::kRecordado}));
  EXPECT_EQ(marcador_de(almacen, "Ana"), antes);
  EXPECT_FALSE(almacen.contadores.contains(categoria::kPersona));
}

TEST(MarcadoresDeRecordados, SiLaDecisionNoActuaSobreLosTerminosNadaCambia) {
  DecisionDeLaPolitica solo_personas = sugiriendo({categoria::kPersona});
  solo_personas.codigos_a_limpiar = {categoria::kTelefono};
  // The decision is tested before the text's labels are read, so `[PERSON_4]` leaves no counter.
  const Preparado p = preparar("[PERSON_4] y Ana", "Ana", {"Ana"}, solo_personas);
  EXPECT_TRUE(p.almacen.marcador_por_valor.empty());
  EXPECT_TRUE(p.almacen.contadores.empty()) << "not even the counters of the text move";
}

}  // namespace
}  // namespace motor
