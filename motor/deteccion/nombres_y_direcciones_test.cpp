// The names-and-addresses stage through the redaction entry point: each text on a thread of
// its own, so that no earlier text's names are known. The name-table words used are among
// the tables' fixed entries (ana, juan, maria, jose, pedro, john, mary; garcia, lopez,
// martinez, rodriguez, perez, smith, jones).
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "motor/datos/codigos_de_categoria.h"
#include "motor/deteccion/etapas.h"
#include "motor/deteccion/llamada_de_prueba.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/nucleo/conversacion.h"
#include "motor/nucleo/perfil.h"

namespace motor {
namespace {

std::string salida(const std::string& json) {
  const size_t p = json.find("\"output\":\"");
  if (p == std::string::npos || json.size() < p + 12) return "<none>";
  return json.substr(p + 10, json.size() - 2 - (p + 10));
}

std::string tapado(std::string_view texto) {
  std::string r;
  prueba::en_un_hilo_nuevo([&] { r = salida(prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("")); });
  return r;
}

std::string tapado_con_persona(std::string_view texto, std::string_view persona) {
  const size_t i = texto.find(persona);
  const std::string tramos = R"([{"start":)" + std::to_string(i) + R"(,"end":)" + std::to_string(i + persona.size()) +
                             R"(,"cat":"person","conf":"medium"}])";
  std::string r;
  prueba::en_un_hilo_nuevo([&] {
    r = salida(prueba::tomar(motor_tapar_con_tramos(prueba::bytes(texto), texto.size(), prueba::bytes(tramos),
                                                    tramos.size()))
                   .value_or(""));
  });
  return r;
}

struct Caso {
  const char* texto;
  const char* esperado;
};

TEST(NombresYDirecciones, LosNombresDeLasTablasYDelContextoSeTapan) {
  const Caso casos[] = {
      {"La paciente María José Rodríguez Pérez ingresó ayer.", "La paciente [PERSON_1] ingresó ayer."},
      {"Juan Pedro I reinó poco.", "Juan Pedro I reinó poco."},
      {"Hablamos con García López ayer.", "Hablamos con [PERSON_1] ayer."},
      {"Hablamos con García ayer.", "Hablamos con García ayer."},
      {"Asistentes: Ana Martínez, Juan López y Pedro Pérez",
       "Asistentes: [PERSON_1], [PERSON_2] y [PERSON_3]"},
      // The same list on a line that more text follows: its last items are read up to its end.
      {"Asistentes: Ana Ruiz, Pedro Gil y Luis Sanz\nfin del acta de la reunión de hoy.",
       "Asistentes: [PERSON_1], [PERSON_2] y [PERSON_3]\\nfin del acta de la reunión de hoy."},
      {"Sres. Pedro García y Pérez.", "Sres. [PERSON_1] y [PERSON_2]."},
      // A person's name inside a street's name is no person: the street is an address.
      {"Calle Juan García López 5", "[ADDRESS_1]"},
      {"Dear John Smith, thanks", "Dear [PERSON_1], thanks"},
      {"la paciente Sra. Zubiri llegó", "la paciente Sra. [PERSON_1] llegó"},
  };
  for (const Caso& c : casos) EXPECT_EQ(tapado(c.texto), c.esperado) << c.texto;
}

TEST(NombresYDirecciones, LosTramosDeFueraSeCompletan) {
  EXPECT_EQ(tapado_con_persona("Mª García López vino", "García López"), "[PERSON_1] vino");
  EXPECT_EQ(tapado_con_persona("luego dijo Juan García López", "García López"), "luego dijo [PERSON_1]");
  EXPECT_EQ(tapado_con_persona("Jordi Puig i Cadafalch", "Jordi Puig"), "[PERSON_1]");
}

TEST(NombresYDirecciones, ElContactoCuentaSoloEnLaLineaDelNombre) {
  const Caso casos[] = {
      // The address on the next line makes no name, whatever follows the comma.
      {"Velquidar Zubiri, ventas\nvelquidar.zubiri@example.com", "Velquidar Zubiri, ventas\\n[EMAIL_1]"},
      {"Velquidar Zubiri,\nvelquidar.zubiri@example.com", "Velquidar Zubiri,\\n[EMAIL_1]"},
      // A line with no contact before, between and after lines with one.
      {"Ostrelanu Olabarria, hola\nJuan Zubiri, ventas@example.com", "Ostrelanu Olabarria, hola\\n[PERSON_1], [EMAIL_1]"},
      {"Juan Zubiri, ventas@example.com\nOstrelanu Olabarria, hola y adios\nVelquidar Goikoetxea, "
       "velquidar.goikoetxea@example.com",
       "[PERSON_1], [EMAIL_1]\\nOstrelanu Olabarria, hola y adios\\n[PERSON_2], [EMAIL_2]"},
      // A telephone number on each of two lines.
      {"Juan Zubiri, 612 345 678\nPedro Olabarria, 612 345 679", "[PERSON_1], [PHONE_1]\\n[PERSON_2], [PHONE_2]"},
  };
  for (const Caso& c : casos) EXPECT_EQ(tapado(c.texto), c.esperado) << c.texto;
}

TEST(NombresYDirecciones, LaDisposicionDeLasLineasMuestraNombres) {
  const Caso casos[] = {
      // A list line in capitals: surnames, a comma, a given name.
      {"3. GARCÍA LÓPEZ, MARÍA\n", "3. [PERSON_1]\\n"},
      {"García Zubiri, Ostrelanu\n", "García Zubiri, Ostrelanu\\n"},
      // A name with its e-mail address: the address's local part holds a word of the name.
      {"Velquidar Zubiri, velquidar.zubiri@example.com", "[PERSON_1], [EMAIL_1]"},
      {"Velquidar Zubiri, ventas@example.com", "Velquidar Zubiri, [EMAIL_1]"},
      {"Juan Zubiri, ventas@example.com", "[PERSON_1], [EMAIL_1]"},
      // Author-year citations.
      {"como se vio (Zubiri & Olabarria, 2019).", "como se vio ([PERSON_1] & [PERSON_2], 2019)."},
      {"según Zubiri (2019) hay más.", "según [PERSON_1] (2019) hay más."},
      {"Zubiri, Olabarria, Etxeberria & Goikoetxea (2019)", "Zubiri, Olabarria, Etxeberria & Goikoetxea (2019)"},
      {"lo mostró Zubiri et al. en 2019", "lo mostró [PERSON_1] et al. en 2019"},
      // " et al" right at the text's end, and cut one byte short.
      {"lo mostró Zubiri et al", "lo mostró [PERSON_1] et al"},
      {"lo mostró Zubiri et a", "lo mostró Zubiri et a"},
      // The same shapes well inside a longer text, whose bytes are read sixteen at a time.
      {"Ya lo dijeron antes en clase: como se vio (Zubiri & Olabarria, 2019), y lo mostró Zubiri et al. en 2019.",
       "Ya lo dijeron antes en clase: como se vio ([PERSON_1] & [PERSON_2], 2019), y lo mostró [PERSON_1] et al. en "
       "2019."},
      {"Ya lo dijeron en clase, según Zubiri (1999) y Olabarria, in: Actas.",
       "Ya lo dijeron en clase, según [PERSON_1] (1999) y [PERSON_2], in: Actas."},
      // A shape some sixty words after the text's start, where no shape may stand before it.
      {"la casa de la playa era grande y muy bonita la casa de la playa era grande y muy bonita "
       "la casa de la playa era grande y muy bonita la casa de la playa era grande y muy bonita "
       "la casa de la playa era grande y muy bonita la casa de la playa era grande y muy bonita "
       "Zubiri, in: Actas del congreso de la playa",
       "la casa de la playa era grande y muy bonita la casa de la playa era grande y muy bonita "
       "la casa de la playa era grande y muy bonita la casa de la playa era grande y muy bonita "
       "la casa de la playa era grande y muy bonita la casa de la playa era grande y muy bonita "
       "[PERSON_1], in: Actas del congreso de la playa"},
      // A year of each century a citation takes, and two it does not.
      {"según Zubiri (1885) hay más.", "según [PERSON_1] (1885) hay más."},
      {"según Zubiri (1999) hay más.", "según [PERSON_1] (1999) hay más."},
      {"según Zubiri (2119) hay más.", "según Zubiri (2119) hay más."},
      {"según Zubiri (1785) hay más.", "según Zubiri (1785) hay más."},
      {"como se vio (Zubiri Olabarria, 1987).", "como se vio ([PERSON_1], 1987)."},
      // A surname before ", in" and the work it appeared in.
      {"Zubiri, in: Actas del congreso", "[PERSON_1], in: Actas del congreso"},
      {"Zubiri, in Actas del congreso", "[PERSON_1], in Actas del congreso"},
      // A hyphenated surname in capitals before a given name.
      {"firma: ZUBIRI-OLABARRIA María", "firma: [PERSON_1]"},
      {"firma: Zubiri-Olabarria María", "firma: [PERSON_1]"},  // the name tables' own walk
      // A second surname after a person span.
      {"vino Ana Martínez Sanz ayer", "vino [PERSON_1] ayer"},
      // A multi-word name found once is covered where else it stands free.
      {"La paciente Ana Zubiri llegó. Luego Ana Zubiri se fue.", "La paciente [PERSON_1] llegó. Luego [PERSON_1] se fue."},
      {"La paciente Ángela Zubiri llegó. Luego Ángela Zubiri se fue.",
       "La paciente [PERSON_1] llegó. Luego [PERSON_1] se fue."},
      {"La paciente Ana Zubiri, la paciente Eva Olabarria y la paciente Ana Zubiri llegaron. Luego Eva Olabarria y "
       "Ana Zubiri se fueron.",
       "La paciente [PERSON_1], la paciente [PERSON_2] y la paciente [PERSON_1] llegaron. Luego [PERSON_2] y "
       "[PERSON_1] se fueron."},
      // The parties of a contract, a heading that names a person, a dated heading, a signed dated line.
      {"De una parte, la arrendadora, Zuriñe Olabarrieta Goikoetxea.\nDe otra parte, el arrendatario,\n"
       "Eneko Aranburu Etxeberria\n\nCarta de recomendación para Itziar Lasa Murua:\nReunión 12/03 con Mikel "
       "Zubiri:\n\nBilbao, 3 de mayo de 2024. Fdo.: Ana Ruiz\n",
       "De una parte, la arrendadora, [PERSON_1].\\nDe otra parte, el arrendatario,\\n[PERSON_2]\\n\\n"
       "Carta de recomendación para [PERSON_3]:\\nReunión 12/03 con [PERSON_4]:\\n\\nBilbao, 3 de mayo de "
       "2024. Fdo.: [PERSON_5]\\n"},
  };
  for (const Caso& c : casos) EXPECT_EQ(tapado(c.texto), c.esperado) << c.texto;
}

TEST(NombresYDirecciones, LasDireccionesBrasilenasAntesDelCep) {
  const Caso casos[] = {
      {"Endereço: Rua das Flores, 123 - CEP 01310-100", "Endereço: [ADDRESS_1] - CEP [BR_CEP_1]"},
      {"Entregar em casa; sem endereço, 123 - CEP 01310-100", "Entregar em casa; sem endereço, 123 - CEP [BR_CEP_1]"},
      {"Rua das Flores; 123 - CEP 01310-100", "Rua das Flores; 123 - CEP [BR_CEP_1]"},
      // Two addresses, and a later code whose address holds the one before it.
      {"Rua das Flores, 12 - CEP 01310-100 e Avenida Paulista, 1000, CEP 01310-200.",
       "[ADDRESS_1] - CEP [BR_CEP_1] e [ADDRESS_2], CEP [BR_CEP_2]."},
      {"Entrega: Rua das Flores, 12 CEP 01310-100 CEP 01310-200 fim", "Entrega: [ADDRESS_1] CEP [BR_CEP_1] fim"},
      // A person span inside an address goes; the same name elsewhere stays a person.
      {"Ana Souza mora na Rua Ana Souza, 12, CEP 01310-100 com Ana Souza.",
       "[PERSON_1] mora na [ADDRESS_1], CEP [BR_CEP_1] com [PERSON_1]."},
  };
  for (const Caso& c : casos) EXPECT_EQ(tapado(c.texto), c.esperado) << c.texto;
}

TEST(NombresYDirecciones, UnNumeroDeIdentidadAnteUnNombreConComa) {
  EXPECT_EQ(tapado_con_persona("12345678 GARCÍA ZUBIRI, ANA", "GARCÍA ZUBIRI, ANA"), "[ID_NUMBER_1] [PERSON_1]");
  EXPECT_EQ(tapado_con_persona("12345678 Ana Zubiri, Madrid", "Ana Zubiri"), "[ID_NUMBER_1] [PERSON_1], Madrid");
  EXPECT_EQ(tapado_con_persona("12345678 Ana Zubiri", "Ana Zubiri"), "12345678 [PERSON_1]");
  EXPECT_EQ(tapado_con_persona("12345 GARCÍA ZUBIRI, ANA", "GARCÍA ZUBIRI, ANA"), "12345 [PERSON_1]");
  EXPECT_EQ(tapado_con_persona("1234567890 GARCÍA ZUBIRI, ANA", "GARCÍA ZUBIRI, ANA"), "1234567890 [PERSON_1]");
  // A list of such lines: each line's number, and only a number of six to nine digits.
  EXPECT_EQ(tapado("12345678 GARCÍA LÓPEZ, ANA\n23456789 GARCÍA LÓPEZ, ANA\n3456789 PÉREZ MARTÍNEZ, MARÍA\n"
                   "1234567890 GARCÍA LÓPEZ, ANA\n"),
            "[ID_NUMBER_1] [PERSON_1], [PERSON_2]\\n[ID_NUMBER_2] [PERSON_1], [PERSON_2]\\n"
            "[ID_NUMBER_3] [PERSON_3], [PERSON_4]\\n1234567890 [PERSON_1], [PERSON_2]\\n");
}

}  // namespace
}  // namespace motor

namespace motor {
namespace {

Conversacion conversacion_de_prueba() {
  return Conversacion{perfil_por_defecto(), AlmacenDeMarcadores(claves_frescas(kTablasDelAlmacen))};
}

TEST(NombresYDireccionesEtapa, SinGruposDelPerfilSoloBuscaLosTerminosImportados) {
  const std::string_view texto = "La paciente María José Rodríguez Pérez ingresó";
  Conversacion c = conversacion_de_prueba();
  c.contexto.grupos_de_paises = 0;
  ResultadoDeLasReglas reglas;
  EXPECT_FALSE(detectar_nombres_y_direcciones(prueba::llamada(), c, texto, reglas));
  EXPECT_TRUE(reglas.tramos.empty());

  Conversacion con_grupos = conversacion_de_prueba();
  EXPECT_TRUE(detectar_nombres_y_direcciones(prueba::llamada(), con_grupos, texto, reglas));
  ASSERT_EQ(reglas.tramos.size(), 1u);
  EXPECT_EQ(texto.substr(reglas.tramos[0].inicio, reglas.tramos[0].fin - reglas.tramos[0].inicio),
            "María José Rodríguez Pérez");
}

TEST(NombresYDireccionesEtapa, LasDireccionesConCepSoloConSuGrupo) {
  const std::string_view texto = "Rua das Flores, 123 - CEP 01310-100";
  Conversacion c = conversacion_de_prueba();
  c.contexto.grupos_de_paises = 1023 & ~(1u << 6);
  ResultadoDeLasReglas reglas;
  EXPECT_FALSE(detectar_nombres_y_direcciones(prueba::llamada(), c, texto, reglas));
  Conversacion con_cep = conversacion_de_prueba();
  EXPECT_TRUE(detectar_nombres_y_direcciones(prueba::llamada(), con_cep, texto, reglas));
  ASSERT_EQ(reglas.tramos.size(), 1u);
  EXPECT_EQ(reglas.tramos[0].categoria, categoria::kDireccion);
  EXPECT_EQ(reglas.tramos[0].confianza, 2);
  EXPECT_EQ(texto.substr(reglas.tramos[0].inicio, reglas.tramos[0].fin - reglas.tramos[0].inicio), "Rua das Flores, 123");
}

TEST(NombresYDireccionesEtapa, NingunNombreConUnValorOlvidado) {
  const std::string_view texto = "La paciente María José Rodríguez Pérez ingresó";
  Conversacion c = conversacion_de_prueba();
  LlamadaDelMotor llamada;
  llamada.lista_actual.cadenas = {"rodríguez"};
  ResultadoDeLasReglas reglas;
  detectar_nombres_y_direcciones(llamada, c, texto, reglas);
  for (const Tramo& t : reglas.tramos)
    EXPECT_EQ(texto.substr(t.inicio, t.fin - t.inicio).find("Rodr"), std::string_view::npos);
}

// An English letter: sender, addressee, street address and signature.
TEST(CartaInglesa, RemitenteDestinatarioDireccionYFirmaTapados) {
  const std::string texto =
      "Mr Thomas Whitfield\n\nDear Mr Whitfield,\n\nA/Prof. Jane Doe and Professor Mark Lee will call you at "
      "10 Downing Street, London SW1A 2AA on Monday.\n\n"
      "Kind regards,\nJohn Smith\n";
  EXPECT_EQ(tapado(texto),
            "Mr [PERSON_1]\\n\\nDear Mr [PERSON_1],\\n\\nA/Prof. [PERSON_2] and Professor [PERSON_3] will call you at "
            "[ADDRESS_1] on Monday."
            "\\n\\nKind regards,\\n[PERSON_4]\\n");
}

// A postcode block on lines of its own right under a salutation or a name line: the block
// read up over those lines must still come out, from its own first line.
TEST(CartaInglesa, BloqueDeCodigoPostalBajoElSaludoTapado) {
  const struct {
    std::string_view texto, tapado;
  } casos[] = {
      {"Dear Mr Smith,\n\nFlat 4, 22 Baker Street\nLondon NW1 6XE\n\nKind regards,\nJohn Brown",
       "Dear Mr [PERSON_1],\\n\\n[ADDRESS_1]\\n\\nKind regards,\\n[PERSON_2]"},
      {"Dear Mr Smith,\nFlat 4, 22 Baker Street\nLondon NW1 6XE\n", "Dear Mr [PERSON_1],\\n[ADDRESS_1]\\n"},
  };
  for (const auto& c : casos) EXPECT_EQ(tapado(std::string(c.texto)), c.tapado) << c.texto;
}

}  // namespace
}  // namespace motor
