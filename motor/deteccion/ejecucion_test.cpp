#include "motor/deteccion/ejecucion.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "motor/deteccion/llamada_de_prueba.h"
#include "motor/nucleo/conversacion.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/transversales/nombres/pruebas_del_repaso.h"

namespace motor {
namespace {

using prueba::llamada;

using A = AccionDeCategoria;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

Conversacion conversacion_nueva() { return Conversacion{perfil_por_defecto(), AlmacenDeMarcadores(claves_frescas(kTablasDelAlmacen))}; }

// The spans the scan would have found: a span over each (text, category, confidence).
struct Hallazgo {
  std::string_view de;
  uint8_t categoria;
  uint8_t confianza = 1;
};

ResultadoDeLasReglas escaneo(std::string_view texto, std::initializer_list<Hallazgo> hallazgos) {
  ResultadoDeLasReglas r;
  for (const Hallazgo& h : hallazgos) {
    const size_t i = texto.find(h.de);
    r.tramos.push_back({i, i + h.de.size(), h.categoria, h.confianza, 0});
  }
  return r;
}

ResultadoDeLaDeteccion ejecutar(Conversacion& c, std::string_view texto, std::initializer_list<Hallazgo> hallazgos) {
  return ejecutar_la_deteccion(llamada(), c, texto, escaneo(texto, hallazgos), {});
}

// The rules' reading of the text is read again only when it is of this very text, and what
// it holds of their own span list is not carried over: the answer is the one a run without
// it gives.
TEST(EjecutarLaDeteccion, LaLecturaDeLasReglasSoloSirveParaSuTexto) {
  const std::string texto = "Ana Ruiz firma la carta.\nLuego Ana Ruiz paga y Ruiz se va.";
  const std::string copia = texto;
  const auto con_lectura = [&](std::shared_ptr<LecturaDelTexto> lectura) {
    Conversacion c = conversacion_nueva();
    ResultadoDeLasReglas e = escaneo(texto, {{"Ana Ruiz", categoria::kPersona}});
    e.lectura = std::move(lectura);
    return ejecutar_la_deteccion(llamada(), c, texto, std::move(e), {}).salida;
  };
  const std::string sin_lectura = con_lectura(nullptr);
  EXPECT_EQ(sin_lectura, "[PERSON_1] firma la carta.\nLuego [PERSON_1] paga y [PERSON_1] se va.");
  auto misma = std::make_shared<LecturaDelTexto>(texto);
  misma->mascara(std::vector<Tramo>{{0, texto.size(), categoria::kPersona, 1, 0}});  // of another list
  misma->tras_palabra_de_tabla(0);
  EXPECT_EQ(con_lectura(misma), sin_lectura);
  EXPECT_EQ(con_lectura(std::make_shared<LecturaDelTexto>(copia)), sin_lectura);  // same bytes, elsewhere
}

TEST(EjecutarLaDeteccion, UnTextoVacioSoloObserva) {
  Conversacion c = conversacion_nueva();
  const ResultadoDeLaDeteccion r = ejecutar(c, "", {});
  EXPECT_EQ(r.salida, "");
  EXPECT_EQ(r.decision.accion, 0);
  EXPECT_EQ(r.decision.politica, "default-1");
  EXPECT_FALSE(r.escrito.has_value());
}

TEST(EjecutarLaDeteccion, LasCategoriasApagadasSeQuitan) {
  struct Caso {
    const char* nombre;
    std::vector<uint8_t> apagadas;
    std::string salida;
  };
  const std::string texto = "Ana llama al 600111222 por Eva";
  const Caso casos[] = {
      // The term is a name: it takes its person marker ahead of the writing, hence number 1.
      {"nada apagado", {}, "[PERSON_2] llama al [PHONE_1] por [PERSON_1]"},
      {"telefonos apagados", {categoria::kTelefono}, "[PERSON_2] llama al 600111222 por [PERSON_1]"},
      {"sin personas tampoco hay terminos", {categoria::kPersona}, "Ana llama al [PHONE_1] por Eva"},
  };
  for (const Caso& caso : casos) {
    Conversacion c = conversacion_nueva();
    c.contexto.apagadas.vaciar();
    for (const uint8_t a : caso.apagadas) c.contexto.apagadas.poner(a);
    const ResultadoDeLaDeteccion r =
        ejecutar(c, texto, {{"Ana", categoria::kPersona}, {"600111222", categoria::kTelefono, 2}, {"Eva", categoria::kRecordado}});
    EXPECT_EQ(r.salida, caso.salida) << caso.nombre;
  }
}

TEST(EjecutarLaDeteccion, LosTramosSeCortanEnLosMarcadoresYaEscritos) {
  Conversacion c = conversacion_nueva();
  const ResultadoDeLaDeteccion r = ejecutar(c, "Ana [PERSON_1] Pérez", {{"Ana [PERSON_1] Pérez", categoria::kPersona}});
  EXPECT_EQ(r.salida, "[PERSON_2] [PERSON_1] [PERSON_3]");
  EXPECT_THAT(r.marcadores_rancios, ElementsAre("[PERSON_1]"));
}

TEST(EjecutarLaDeteccion, UnTerminoDeUnNombreRecordadoLlevaElMarcadorDelNombre) {
  Conversacion c = conversacion_nueva();
  c.almacen.recordados = {"Ana Ruiz"};
  const ResultadoDeLaDeteccion r = ejecutar(c, "Vino Ana  Ruiz.", {{"Ana  Ruiz", categoria::kRecordado}});
  EXPECT_EQ(r.salida, "Vino [PERSON_1].");
  // Later the name written plainly, found as a person, gets the same marker.
  EXPECT_EQ(ejecutar(c, "Ana Ruiz firma", {{"Ana Ruiz", categoria::kPersona}}).salida, "[PERSON_1] firma");
}

TEST(EjecutarLaDeteccion, UnBloqueoDejaElTextoIgualYNoPreparaMarcadores) {
  Conversacion c = conversacion_nueva();
  c.almacen.recordados = {"Ana Ruiz"};
  c.contexto.propiedades.insert(c.contexto.propiedades.begin(),
                                PropiedadesDeCategoria::de(categoria::kTelefono, 1, A::Bloquear, A::Bloquear));
  const std::string texto = "[PERSONA_7]: Ana Ruiz, 600111222";
  const ResultadoDeLaDeteccion r = ejecutar(c, texto, {{"Ana Ruiz", categoria::kRecordado}, {"600111222", categoria::kTelefono}});
  EXPECT_EQ(r.salida, texto);
  EXPECT_EQ(r.decision.accion, 4);
  EXPECT_THAT(r.decision.codigos_a_bloquear, ElementsAre(categoria::kTelefono));
  EXPECT_THAT(r.marcadores_rancios, ElementsAre("[PERSONA_7]"));
  EXPECT_TRUE(c.almacen.marcador_por_valor.empty());
  EXPECT_EQ(r.reglas.tramos.size(), 2u) << "the spans stay in the result";
}

TEST(EjecutarLaDeteccion, UnAvisoTapadoSaleDeLaListaDeAvisos) {
  // Addresses: sure ones are suggested, unsure ones only warned of; the writer covers every
  // address once the code is to be written, so the unsure one is no warning any more. The
  // unsure telephone stays visible and stays a warning.
  Conversacion c = conversacion_nueva();
  const std::string texto = "Calle Mayor 1, Plaza Sol 2, tel 600111222";
  const ResultadoDeLaDeteccion r = ejecutar(
      c, texto, {{"Calle Mayor 1", categoria::kDireccion, 1}, {"Plaza Sol 2", categoria::kDireccion, 0}, {"600111222", categoria::kTelefono, 0}});
  EXPECT_EQ(r.salida, "[ADDRESS_1], [ADDRESS_2], tel 600111222");
  ASSERT_EQ(r.decision.tramos_de_aviso.size(), 1u);
  EXPECT_EQ(r.decision.tramos_de_aviso[0].categoria, categoria::kTelefono);
}

TEST(EjecutarLaDeteccion, UnTramoFueraDelTextoSeDescarta) {
  // "Ña y Eva": Ñ takes bytes 0-1, "Eva" 6-9.
  Conversacion c = conversacion_nueva();
  ResultadoDeLasReglas e;
  e.tramos = {{1, 3, categoria::kPersona, 1, 0}, {6, 40, categoria::kPersona, 1, 0}, {6, 9, categoria::kPersona, 1, 0}};
  const ResultadoDeLaDeteccion r = ejecutar_la_deteccion(llamada(), c, "Ña y Eva", std::move(e), {});
  EXPECT_EQ(r.reglas.tramos.size(), 1u);
  EXPECT_EQ(r.salida, "Ña y [PERSON_1]");
}

TEST(EjecutarLaDeteccion, LaListaDeOlvidadosQuedaVaciaTrasLaEjecucion) {
  Conversacion c = conversacion_nueva();
  c.almacen.olvidados.insert("Ana Ruiz");
  ejecutar(c, "Ana Ruiz", {{"Ana Ruiz", categoria::kPersona}});
  EXPECT_THAT(llamada().lista_actual.cadenas, IsEmpty());
}

TEST(EjecutarLaDeteccion, LasColumnasPendientesSeUsanUnaVezYDejanUnaCuentaPorColumna) {
  Conversacion c = conversacion_nueva();
  const std::string tabla = "Nombre\tTel\nAna Ruiz\t600111222\nLuis Gil\t601222333\n";
  c.almacen.columnas_a_tapar = {{0, 0, 0}, {0, 1, 3}, {0, 5, 0}};
  const ResultadoDeLaDeteccion r = ejecutar(c, tabla, {});
  EXPECT_THAT(c.almacen.columnas_a_tapar, IsEmpty());
  EXPECT_THAT(c.almacen.celdas_por_columna, ElementsAre(2u, 2u, 0u));
  EXPECT_EQ(r.salida.find("Ana Ruiz"), std::string::npos) << r.salida;
  EXPECT_EQ(r.salida.find("601222333"), std::string::npos) << r.salida;
  EXPECT_NE(r.salida.find("Nombre\tTel\n"), std::string::npos) << r.salida;

  // The next run finds nothing pending: the same table stays as it is, and the counts of
  // the run that used the columns stay for whoever asked for them.
  const ResultadoDeLaDeteccion otra = ejecutar(c, tabla, {});
  EXPECT_NE(otra.salida.find("\t600111222\n"), std::string::npos) << otra.salida;
  EXPECT_NE(otra.salida.find("\t601222333\n"), std::string::npos) << otra.salida;
  EXPECT_THAT(c.almacen.celdas_por_columna, ElementsAre(2u, 2u, 0u));
}

TEST(EjecutarLaDeteccion, LaMismaConversacionDaElMismoMarcador) {
  Conversacion c = conversacion_nueva();
  EXPECT_EQ(ejecutar(c, "Ana y Eva", {{"Ana", categoria::kPersona}, {"Eva", categoria::kPersona}}).salida, "[PERSON_1] y [PERSON_2]");
  const ResultadoDeLaDeteccion r = ejecutar(c, "Eva, [PERSON_1]", {{"Eva", categoria::kPersona}});
  EXPECT_EQ(r.salida, "[PERSON_2], [PERSON_1]");
  EXPECT_THAT(r.marcadores_rancios, IsEmpty()) << "the conversation gave [PERSON_1] out itself";
}

}  // namespace
}  // namespace motor
