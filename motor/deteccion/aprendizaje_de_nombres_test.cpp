// Name learning inside the detection run: what a text leaves in the conversation's name
// memory, through the plain analysis and through the run itself.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/deteccion/deteccion.h"
#include "motor/deteccion/ejecucion.h"
#include "motor/texto/plegado.h"
#include "motor/deteccion/llamada_de_prueba.h"
#include "motor/nucleo/conversacion.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/perfil.h"
#include "motor/nucleo/valores_a_mano.h"

namespace motor {
namespace {

using prueba::llamada;

using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// Gives a test its own empty name memory under the default profile, so nothing learned in one
// conversation can reach another.
Conversacion conversacion_nueva() {
  return Conversacion{perfil_por_defecto(), AlmacenDeMarcadores(claves_frescas(kTablasDelAlmacen))};
}

// Builds the span from the first place `de` occurs, with `fin` one past its last byte: "Ana" in
// "Hola Ana, gracias" gives 5 to 8. `de` has to occur in `texto`, because the result of `find` is
// used unchecked and a miss would give meaningless bounds.
Tramo sobre(std::string_view texto, std::string_view de, uint8_t categoria = categoria::kPersona) {
  const size_t i = texto.find(de);
  return {i, i + de.size(), categoria, 1, 0};
}

// Keeps the table's own order, so the `ElementsAre` checks on it also pin the order in which terms
// were added.
std::vector<std::string> textos_de_la_tabla(const AlmacenDeMarcadores& a) {
  std::vector<std::string> r;
  for (const EntradaDeTermino& e : a.terminos_recordados.entradas()) r.push_back(e.texto);
  return r;
}

// Starts the run with `tramos` standing as the rules' findings, so a test decides exactly which
// spans reach learning. Learning walks those spans and uses `externos` only to compare bounds, so
// a span meant as external has to be passed in both lists.
ResultadoDeLaDeteccion ejecutar(Conversacion& c, std::string_view texto, std::vector<Tramo> tramos,
                                std::span<const Tramo> externos = {}) {
  ResultadoDeLasReglas r;
  r.tramos = std::move(tramos);
  return ejecutar_la_deteccion(llamada(), c, texto, std::move(r), externos);
}

// The entity model's names in the test's call record, for as long as the test needs them.
class NombresDelModeloDeLaPrueba {
 public:
  explicit NombresDelModeloDeLaPrueba(std::vector<std::string> nombres) {
    llamada().nombres_del_modelo.fijar(std::move(nombres));
  }
  // The call record outlives the test, so names left in it would make later tests take the model's
  // path.
  ~NombresDelModeloDeLaPrueba() { llamada().nombres_del_modelo.textos.clear(); }
};

// Follows an external name that the model did not give: it goes through `recordar_nombre`, which
// is why it shows up in `recordados` while `nombres_de_sesion` stays empty.
TEST(AprendizajeDeNombres, UnTramoDeFueraSeAprendeYSeRecuerda) {
  Conversacion c = conversacion_nueva();
  const std::string texto = "Escribe a Ana María López Ruiz mañana";
  const std::vector<Tramo> externos = {sobre(texto, "Ana María López Ruiz")};
  const ResultadoDeLaDeteccion r = detectar(llamada(), c, texto, externos);
  EXPECT_EQ(r.salida, "Escribe a [PERSON_1] mañana");
  // A reference, not a copy: the size checks at the end see what the later runs did to the store.
  const AlmacenDeMarcadores& a = c.almacen;
  // The whole name comes first, then its pairs of neighbouring words: four words give three pairs,
  // four entries in all.
  EXPECT_THAT(a.aprendidos, ElementsAre("Ana María López Ruiz", "Ana María", "María López", "López Ruiz"));
  EXPECT_THAT(a.recordados, ElementsAre("Ana María López Ruiz", "Ana María", "María López", "López Ruiz"));
  EXPECT_THAT(textos_de_la_tabla(a), ElementsAre("Ana María López Ruiz", "Ana María", "María López", "López Ruiz"));
  EXPECT_THAT(a.nombres_de_sesion, IsEmpty());

  // A later text finds the name and its pairs again with the name's own marker.
  const ResultadoDeLaDeteccion luego = detectar(llamada(), c, "Ayer vino Ana María López Ruiz", {});
  EXPECT_EQ(luego.salida, "Ayer vino [PERSON_1]");

  // The same text again teaches nothing twice.
  detectar(llamada(), c, texto, externos);
  EXPECT_EQ(a.aprendidos.size(), 4u);
  EXPECT_EQ(a.recordados.size(), 4u);
}

TEST(AprendizajeDeNombres, ElRangoExactoDeFueraBastaSinFormaDeNombre) {
  Conversacion c = conversacion_nueva();
  const std::string texto = "Firma: ana ruiz, y Luis.";
  const Tramo fuera = sobre(texto, "ana ruiz");
  // "ana ruiz" is accepted because its bounds equal those of an external range. "Luis" has no such
  // range and is a single word, so it leaves nothing. A two-word name is its own only pair, hence
  // one entry and not two.
  ejecutar(c, texto, {fuera, sobre(texto, "Luis")}, std::vector<Tramo>{fuera});
  EXPECT_THAT(c.almacen.aprendidos, ElementsAre("ana ruiz"));
  EXPECT_THAT(c.almacen.recordados, ElementsAre("ana ruiz"));
}

// The spans arrive as persons without external ranges, so the exact-range exception cannot let
// them in. In the street and prize cases the word just before the span decides, not the name
// itself.
TEST(AprendizajeDeNombres, LoQueNoSeAprende) {
  struct Caso {
    const char* nombre;
    std::string texto;
    std::string tramo;
  };
  const Caso casos[] = {
      {"una palabra sola", "Hola Ana, gracias", "Ana"},
      {"tras una calle", "Vive en Calle Federico García", "Federico García"},
      {"tras un premio en mayusculas", "El PREMIO Miguel Cervantes", "Miguel Cervantes"},
      {"con una cifra", "Ana Ruiz 2", "Ana Ruiz 2"},
  };
  for (const Caso& k : casos) {
    // A new conversation per case keeps a name learned by one from failing the next.
    Conversacion c = conversacion_nueva();
    ejecutar(c, k.texto, {sobre(k.texto, k.tramo)});
    EXPECT_THAT(c.almacen.aprendidos, IsEmpty()) << k.nombre;
    EXPECT_THAT(c.almacen.recordados, IsEmpty()) << k.nombre;
  }
}

TEST(AprendizajeDeNombres, LasReglasEnsenanNombresCompletosYTerminosDelUsuario) {
  Conversacion c = conversacion_nueva();
  const std::string texto = "Eva Gil Sanz llama a Talleres Norte por el Proyecto Alfa";
  ejecutar(c, texto,
           {sobre(texto, "Eva Gil Sanz"), sobre(texto, "Talleres Norte", categoria::kOrganizacion),
            sobre(texto, "Proyecto Alfa", categoria::kTermino)});
  // The organization is skipped by its category. The term is learned whole, without pairs, and
  // never passed to `recordar_nombre`, so "Proyecto Alfa" is missing from `recordados` below.
  EXPECT_THAT(c.almacen.aprendidos, ElementsAre("Eva Gil Sanz", "Eva Gil", "Gil Sanz", "Proyecto Alfa"));
  EXPECT_THAT(c.almacen.recordados, ElementsAre("Eva Gil Sanz", "Eva Gil", "Gil Sanz"));
}

TEST(AprendizajeDeNombres, UnValorTapadoAManoNoEnsenaNombre) {
  Conversacion c = conversacion_nueva();
  c.almacen.valores_a_mano.push_back({"Eva Gil", 0});
  const std::string texto = "Hola Eva Gil";
  // No rule spans are handed in, so the single span checked below has to come from the run's own
  // search for the hand-set value. Learning passes over it because its range is among the hand-set
  // ones.
  const ResultadoDeLaDeteccion r = ejecutar(c, texto, {});
  // Whether the hand kind gives a person or a term span, either would be learned elsewhere.
  ASSERT_EQ(r.reglas.tramos.size(), 1u);
  // "Hola " takes bytes 0 to 4.
  EXPECT_EQ(r.reglas.tramos[0].inicio, 5u);
  EXPECT_THAT(c.almacen.aprendidos, IsEmpty());
}

TEST(AprendizajeDeNombres, UnNombreDelModeloVaALaTablaDeTerminosYNoALosRecordados) {
  Conversacion c = conversacion_nueva();
  const std::string texto = "Contrato con Ana María López Ruiz y con Luis";
  // Has to be a named variable: a temporary would be destroyed at the end of its statement and
  // clear the names before the run reads them.
  const NombresDelModeloDeLaPrueba modelo({"Ana María López Ruiz", "Luis"});
  ejecutar(c, texto, {sobre(texto, "Ana María López Ruiz"), sobre(texto, "Luis")},
           std::vector<Tramo>{sobre(texto, "Ana María López Ruiz"), sobre(texto, "Luis")});
  const AlmacenDeMarcadores& a = c.almacen;
  EXPECT_THAT(a.aprendidos, ElementsAre("Ana María López Ruiz", "Ana María", "María López", "López Ruiz"));
  // Names from the model are findable through the term table but are not handed to the rules as
  // remembered ones; this separates them from the names in the first test.
  EXPECT_THAT(a.recordados, IsEmpty());
  EXPECT_THAT(textos_de_la_tabla(a), ElementsAre("Ana María López Ruiz", "Ana María", "María López", "López Ruiz"));
  // The session set holds folded forms, lower-case and without accents, for the pairs as well as
  // the whole name.
  EXPECT_THAT(a.nombres_de_sesion, UnorderedElementsAre("ana maria lopez ruiz", "ana maria", "maria lopez", "lopez ruiz"));
  EXPECT_THAT(a.recordados_plegados, UnorderedElementsAre("ana maria lopez ruiz", "ana maria", "maria lopez", "lopez ruiz"));
}

TEST(AprendizajeDeNombres, LoOlvidadoNoSeVuelveAAprender) {
  Conversacion c = conversacion_nueva();
  const std::string texto = "Escribe a Ana María López mañana";
  const std::vector<Tramo> externos = {sobre(texto, "Ana María López")};
  detectar(llamada(), c, texto, externos);
  ASSERT_THAT(c.almacen.recordados, ElementsAre("Ana María López", "Ana María", "María López"));
  olvidar_valor(c.almacen, "Ana María López");
  // Forgetting the whole name takes its pairs along; otherwise "Ana María" alone would still be
  // found through the term table.
  EXPECT_THAT(c.almacen.olvidados, UnorderedElementsAre("Ana María López", "Ana María", "María López"));
  EXPECT_THAT(textos_de_la_tabla(c.almacen), IsEmpty());

  detectar(llamada(), c, texto, externos);
  // Offers a forgotten pair by itself, as an external span. The bounds count bytes: "Luego " ends
  // at 6, and "Ana María" takes ten bytes because "í" is two in UTF-8, giving 16.
  detectar(llamada(), c, "Luego Ana María llama", std::vector<Tramo>{{6, 16, categoria::kPersona, 1, 0}});
  EXPECT_THAT(c.almacen.aprendidos, IsEmpty());
  EXPECT_THAT(c.almacen.recordados, IsEmpty());
  EXPECT_THAT(textos_de_la_tabla(c.almacen), IsEmpty());
}

}  // namespace
}  // namespace motor
