/*
 * Checks how a person's name enters a conversation's store and which spans of a text supply one.
 * The first tests call aprender_nombre, which admits or refuses a name, and recordar_nombre, which
 * goes on to the name's word pairs. The next ones drain textos_de_personas_nuevas, and the last
 * runs both halves through aprender_personas_nuevas. Each test has a store of its own, and lists
 * are compared in order, so a change in the order of learning fails here too.
 */
#include "motor/deteccion/memoria_de_nombres.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/deteccion/etapas.h"
#include "motor/nucleo/llamada.h"
#include "motor/nucleo/conversacion.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/perfil.h"

namespace motor {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

AlmacenDeMarcadores almacen_nuevo() { return AlmacenDeMarcadores(claves_frescas(kTablasDelAlmacen)); }

std::vector<std::string> textos_de_la_tabla(const AlmacenDeMarcadores& a) {
  std::vector<std::string> r;
  for (const EntradaDeTermino& e : a.terminos_recordados.entradas()) r.push_back(e.texto);
  return r;
}

// Writes i in base 26, lowest digit first, with letters for digits: 1 gives "Nombre b", 26 gives
// "Nombre ab", 27 gives "Nombre bb". Different positive numbers give different names, so none is
// refused as a repeat.
std::string con_numero(int i) {
  std::string s = "Nombre ";
  for (; i > 0; i /= 26) s += static_cast<char>('a' + i % 26);
  return s;
}

TEST(AprenderNombre, LargosYRecortes) {
  AlmacenDeMarcadores a = almacen_nuevo();
  const std::string de_1024(1024, 'n');
  // The padded text has 1027 bytes and passes only because the white space is cut off before the
  // length is measured.
  EXPECT_TRUE(aprender_nombre(a, " \t" + de_1024 + "\n"));
  EXPECT_FALSE(aprender_nombre(a, std::string(1025, 'm')));
  EXPECT_FALSE(aprender_nombre(a, "  A "));
  EXPECT_FALSE(aprender_nombre(a, "   "));
  EXPECT_TRUE(aprender_nombre(a, "Añ"));
  EXPECT_THAT(a.aprendidos, ElementsAre(de_1024, "Añ"));
  EXPECT_TRUE(a.aprendidos_como_conjunto.contains(de_1024));
}

// Both refusals hold for the trimmed text, so padding a learned or a forgotten name does not bring
// it in.
TEST(AprenderNombre, UnNombreSeAprendeUnaVezYNuncaSiSeOlvido) {
  AlmacenDeMarcadores a = almacen_nuevo();
  a.olvidados.insert("Eva Gil");
  EXPECT_TRUE(aprender_nombre(a, "Ana Ruiz"));
  EXPECT_FALSE(aprender_nombre(a, " Ana Ruiz "));
  EXPECT_FALSE(aprender_nombre(a, "Eva Gil"));
  EXPECT_FALSE(aprender_nombre(a, "Eva Gil "));
  EXPECT_THAT(a.aprendidos, ElementsAre("Ana Ruiz"));
}

TEST(AprenderNombre, ElNombre2049SeRechazaTambienComoPar) {
  AlmacenDeMarcadores a = almacen_nuevo();
  for (int i = 1; i <= 2047; ++i) ASSERT_TRUE(aprender_nombre(a, con_numero(i)));
  // The 2048th name fills the list; the first of its pairs already finds no room.
  EXPECT_TRUE(aprender_nombre(a, "Ana María López"));
  // The name itself was learned, so it is remembered, while its pairs are refused by the full list
  // and must not reach recordados either.
  recordar_nombre(a, "Ana María López");
  EXPECT_EQ(a.aprendidos.size(), 2048u);
  EXPECT_THAT(a.recordados, ElementsAre("Ana María López"));
  EXPECT_FALSE(aprender_nombre(a, "Luis Mora"));
  // The list and the set have to agree: a name refused for want of room must not stay behind in
  // the set.
  EXPECT_FALSE(a.aprendidos_como_conjunto.contains("Luis Mora"));
}

// The four-word name has three pairs of neighbouring words. The middle one was learned before, so
// it is not taken again, and the outer two follow the full name from left to right in all three
// places.
TEST(RecordarNombre, ElNombreYSusParesAdmitidos) {
  AlmacenDeMarcadores a = almacen_nuevo();
  ASSERT_TRUE(aprender_nombre(a, "María López"));
  ASSERT_TRUE(aprender_nombre(a, "Ana María López Ruiz"));
  recordar_nombre(a, "Ana María López Ruiz");
  EXPECT_THAT(a.recordados, ElementsAre("Ana María López Ruiz", "Ana María", "López Ruiz"));
  EXPECT_THAT(a.aprendidos, ElementsAre("María López", "Ana María López Ruiz", "Ana María", "López Ruiz"));
  EXPECT_THAT(textos_de_la_tabla(a), ElementsAre("Ana María López Ruiz", "Ana María", "López Ruiz"));
}

TEST(RecordarNombre, UnNombreDeDosPalabrasNoDaPares) {
  AlmacenDeMarcadores a = almacen_nuevo();
  ASSERT_TRUE(aprender_nombre(a, "Ana Ruiz"));
  recordar_nombre(a, "Ana Ruiz");
  EXPECT_THAT(a.recordados, ElementsAre("Ana Ruiz"));
  EXPECT_THAT(a.aprendidos, ElementsAre("Ana Ruiz"));
  EXPECT_THAT(textos_de_la_tabla(a), ElementsAre("Ana Ruiz"));
}

// A forgotten pair is left out alone; the full name that contains it and the other pair are still
// remembered.
TEST(RecordarNombre, UnParOlvidadoNoVuelve) {
  AlmacenDeMarcadores a = almacen_nuevo();
  a.olvidados.insert("María López");
  ASSERT_TRUE(aprender_nombre(a, "Ana María López"));
  recordar_nombre(a, "Ana María López");
  EXPECT_THAT(a.recordados, ElementsAre("Ana María López", "Ana María"));
}

struct Hallado {
  std::string_view de;
  uint8_t categoria = categoria::kPersona;
};

// Each text must occur in `texto`. The first occurrence is taken, so a repeated name needs a span
// built by hand.
std::vector<Tramo> tramos_de(std::string_view texto, std::initializer_list<Hallado> hallados) {
  std::vector<Tramo> r;
  for (const Hallado& h : hallados) {
    const size_t i = texto.find(h.de);
    r.push_back({i, i + h.de.size(), h.categoria, 1, 0});
  }
  return r;
}

std::vector<std::string> todos(TextosDePersonasNuevas t) {
  std::vector<std::string> r;
  for (auto s = t.siguiente(); s; s = t.siguiente()) r.push_back(*s);
  return r;
}

// Two names drop out of the seven spans by range, one as already there before and one as covered
// by hand. The single word, the name after "Calle" and the organisation drop out as well.
TEST(TextosDePersonasNuevas, SoloLasPersonasNuevasConFormaDeNombre) {
  const std::string texto = "Ana Ruiz, Eva Gil, Luis, Pedro Sanz, Calle Mario Vidal, Grupo Sol, Rosa Pi.";
  const std::vector<Tramo> tramos = tramos_de(texto, {{"Ana Ruiz"},
                                                      {"Eva Gil"},
                                                      {"Luis"},
                                                      {"Pedro Sanz"},
                                                      {"Mario Vidal"},
                                                      {"Grupo Sol", categoria::kOrganizacion},
                                                      {"Rosa Pi"}});
  // The indices follow the order of the list above: 0 is the first name and 3 the fourth, so a
  // span inserted before them shifts both.
  const std::vector<RangoDeBytes> antes = {{tramos[0].inicio, tramos[0].fin}};
  const std::vector<RangoDeBytes> a_mano = {{tramos[3].inicio, tramos[3].fin}};
  EXPECT_THAT(todos(textos_de_personas_nuevas(NombresDelModelo{}, tramos, antes, a_mano, texto)), ElementsAre("Eva Gil", "Rosa Pi"));
}

// Being listed by the model does not exempt a text from the test of form, and a refused one does
// not end the walk.
TEST(TextosDePersonasNuevas, UnNombreDelModeloQueNoLoPareceSePasaPorAlto) {
  const std::string texto = "Estimado Cliente y Ana Ruiz";
  const std::vector<Tramo> tramos = tramos_de(texto, {{"Estimado Cliente"}, {"Ana Ruiz"}});
  NombresDelModelo modelo;
  modelo.fijar({"Estimado Cliente", "Ana Ruiz"});
  const std::vector<std::string> r = todos(textos_de_personas_nuevas(modelo, tramos, {}, {}, texto));
  EXPECT_THAT(r, ElementsAre("Ana Ruiz"));
}

// The first span ends at byte 40 of an 8-byte text; it is passed over and the valid one after it
// is still returned.
TEST(TextosDePersonasNuevas, UnTramoFueraDelTextoSeSalta) {
  const std::vector<Tramo> tramos = {{0, 40, categoria::kPersona, 1, 0}, {0, 8, categoria::kPersona, 1, 0}};
  EXPECT_THAT(todos(textos_de_personas_nuevas(NombresDelModelo{}, tramos, {}, {}, "Ana Ruiz")), ElementsAre("Ana Ruiz"));
}

TEST(AprenderPersonasNuevas, LasNuevasSeAprendenYRecuerdan) {
  Conversacion c{perfil_por_defecto(), almacen_nuevo()};
  c.almacen.olvidados.insert("Rosa Pi Mas");
  const std::string texto = "Eva Gil Sanz, Rosa Pi Mas y Eva Gil Sanz.";
  const std::vector<Tramo> tramos = tramos_de(texto, {{"Eva Gil Sanz"}, {"Rosa Pi Mas"}});
  std::vector<Tramo> con_repetido = tramos;
  // Points at the second occurrence, which tramos_de cannot reach; 12 is the name's length in
  // bytes.
  con_repetido.push_back({texto.rfind("Eva"), texto.rfind("Eva") + 12, categoria::kPersona, 1, 0});
  aprender_personas_nuevas(NombresDelModelo{}, c, texto, con_repetido, {}, {});
  // The repeat adds nothing, and the forgotten name leaves no trace, not even its pairs.
  EXPECT_THAT(c.almacen.aprendidos, ElementsAre("Eva Gil Sanz", "Eva Gil", "Gil Sanz"));
  EXPECT_THAT(c.almacen.recordados, ElementsAre("Eva Gil Sanz", "Eva Gil", "Gil Sanz"));
  EXPECT_THAT(textos_de_la_tabla(c.almacen), ElementsAre("Eva Gil Sanz", "Eva Gil", "Gil Sanz"));
}

}  // namespace
}  // namespace motor
