#include "motor/reglas/idiomas/pase_espanol.h"

#include <gtest/gtest.h>

#include <string>

#include "motor/reglas/idiomas/pases_latinos_de_prueba.h"

namespace motor {
namespace {

std::string del_pase(const std::string& texto) { return tramos_del_pase(detectar_en_espanol, texto); }

struct Caso {
  std::string texto, esperado;
};

void comprobar(std::initializer_list<Caso> casos) {
  for (const Caso& c : casos) EXPECT_EQ(del_pase(c.texto), c.esperado) << c.texto;
}

TEST(PaseEspanol, SinPalabrasNoHayTramos) { comprobar({{"", ""}, {"  \n ", ""}}); }

TEST(PaseEspanol, CallesTrasElTipoDeVia) {
  comprobar({
      {"C/ Mayor 5", "238:1:Mayor 5"},
      {"Vive en C/Mayor.", "238:0:Mayor"},
      {"Vive en C/Mayor 5.", "238:1:Mayor 5"},
      {"Calle de la Paz, nº 12", "238:1:Paz, nº 12"},
      {"Calle Paz 12", "238:1:Paz 12"},
      {"Avda. de la Constitución 12345", "238:0:Constitución"},
      {"Calle Mayor", "238:0:Mayor"},
      {"Ana vive en la calle Mayor desde hace años.", "238:1:Mayor"},
      {"Ana vive sobre la calle Mayor desde hace años.", "238:1:Mayor"},
      {"Y ahora la calle Mayor está cortada.", "238:0:Mayor"},
      {"Pº de Gracia 21", "238:1:Gracia 21"},
      {"Carrer d'Aragó 255", "238:1:Aragó 255"},
      {"CALLE MAYOR, 5", "238:1:MAYOR, 5"},
      {"CALLE MAYOR 5", ""},
      {"Calle\nMayor 5", "238:1:Mayor 5"},
      {"Calle Mayor\n12", "238:1:Mayor\n12"},
      {"Calle\n\nMayor 5", ""},
      {"Ave\nnida de la Paz 5", "238:1:Paz 5"},
      // The word after the street type opens the name, or the article or connector before
      // it: a word that opens with a capital, a byte past ASCII, "d" or "l".
      {"Calle \u00c1lamo 3", "238:1:\u00c1lamo 3"},
      {"Calle del Sol 3", "238:1:Sol 3"},
      {"Carrer l'Hospital 3", "238:1:Hospital 3"},
      {"Calle mayor 5", ""},
      {"Calle 5 de Mayo", ""},
      {"Calle", ""},
  });
}

TEST(PaseEspanol, DireccionesEnCuadricula) {
  comprobar({
      {"Calle 26 # 68C-61", "238:1:26 # 68C-61"},
      {"Cra. 7 No. 32-16", "238:1:7 No. 32-16"},
      {"Calle 26 Bis # 68C-61", "238:1:26 Bis # 68C-61"},
      {"Calle 26 # 68C-6123", ""},
      {"Calle 10, Colonia Centro", "238:1:10, Colonia Centro"},
  });
}

TEST(PaseEspanol, CodigoPostalYPoblacionConContexto) {
  comprobar({
      {"CP 28013 Madrid", "238:1:28013 Madrid"},
      {"Domicilio: Calle Mayor 5, 28013 Madrid", "238:1:Mayor 5|238:1:28013 Madrid"},
      {"Pedido 28013 Madrid", ""},
      {"28013 Madrid", ""},
      {"CP 28013 Euros", ""},
      {"CP 280134 Madrid", ""},
      // The town's first byte is read before its separator: a small letter turns it away,
      // a capital past ASCII does not.
      {"CP 28013 madrid", ""},
      {"CP 05001 \xC3\x81vila", "238:1:05001 \xC3\x81vila"},
      {"CP 05001, \xC3\x81vila", "238:1:05001, \xC3\x81vila"},
  });
}

TEST(PaseEspanol, EmpresasConFormaJuridica) {
  comprobar({
      {"Construcciones Pérez, S.A.", "237:1:Construcciones Pérez, S.A."},
      {"Grupo Norte S.A. de C.V. factura", "237:1:Grupo Norte S.A. de C.V."},
      {"Comercial Norte S. de R.L. de C.V.", "237:1:Comercial Norte S. de R.L. de C.V."},
      {"Comercial Norte S. de R.L.x", ""},
      {"Aceites Sur SA vende aceite", "237:1:Aceites Sur SA"},
      {"Construtora Horizonte Ltda. firmó.", "237:1:Construtora Horizonte Ltda."},
      {"Reformas Sur SL. Firmó.", "237:1:Reformas Sur SL"},
      {"Aceites Sur SA 2023", ""},
      {"Ciudad De SA", ""},
      {"Construcciones Pérez - S.L.", ""},
      {"Transportes García Sociedad Limitada", "237:1:Transportes García Sociedad Limitada"},
      {"Talleres Ruiz Sociedad Limitada Laboral", "237:1:Talleres Ruiz Sociedad Limitada Laboral"},
      {"Inversiones Sur Limitada", "237:1:Inversiones Sur Limitada"},
      {"de Responsabilidad Limitada", ""},
      {"Vendido a Hierros Ruiz S.L.U. ayer", "237:1:Hierros Ruiz S.L.U."},
  });
}

TEST(PaseEspanol, EmpresaEnMayusculasAlPrincipioDeLinea) {
  comprobar({
      {"REFORMAS DEL SUR, LIMITADA\n", "237:1:REFORMAS DEL SUR, LIMITADA"},
      {"CONSTRUCCIONES Y REFORMAS DEL NORTE DE ESPAÑA, LIMITADA\n",
       "237:1:CONSTRUCCIONES Y REFORMAS DEL NORTE DE ESPAÑA, LIMITADA|237:1:REFORMAS DEL NORTE DE ESPAÑA, LIMITADA"},
      // The legal-form rule walks back five tokens; the line rule takes the whole name.
      {"CONSTRUCCIONES Y REFORMAS DEL NORTE DE ESPAÑA, S.L.\n",
       "237:1:CONSTRUCCIONES Y REFORMAS DEL NORTE DE ESPAÑA, S.L.|237:1:REFORMAS DEL NORTE DE ESPAÑA, S.L."},
      {"Ver CONSTRUCCIONES Y REFORMAS DEL NORTE DE ESPAÑA, S.L.\n", "237:1:REFORMAS DEL NORTE DE ESPAÑA, S.L."},
      {"ASUNTO Y REFORMAS DEL NORTE DE ESPAÑA, S.L.\n", "237:1:REFORMAS DEL NORTE DE ESPAÑA, S.L."},
  });
}

TEST(PaseEspanol, PersonasTrasTitulosSaludosYMarcadores) {
  comprobar({
      {"Sr.García", "236:1:García"},
      {"SR.", ""},
      {"D/Dña. Ana López Ruiz", "236:1:Ana López Ruiz"},
      {"D/Dña. Ana", ""},
      {"D/Dña. ____ con DNI", ""},
      {"a favor de Juan Pérez", "236:1:Juan Pérez"},
      {"a favor de Juan Pérez S.L.", "237:1:Juan Pérez S.L."},
      {"Estimada Ana López:", "236:1:Ana López"},
      {"Sr. D. Carlos Gómez", "236:1:Carlos Gómez"},
      {"De una parte, D. Francisco Martín del Río, mayor de edad", "236:1:Francisco Martín del Río"},
      {"De una parte, D. Francisco Martín de la Vega, mayor", "236:1:Francisco Martín de la Vega"},
      {"Atentamente, Sra. Marta Gil", "236:1:Marta Gil"},
      {"lo firmó la abogada Marta Gil Sanz", "236:1:Marta Gil Sanz"},
      {"Sres. Ana López y Juan Pérez.", "236:1:Ana López"},
      {"Comparece D\xC2\xAA Ana Ruiz, mayor de edad", "236:1:Ana Ruiz"},
      {"Comparece Excmo.Sr. Luis Gil; presente", "236:1:Luis Gil"},
      {"Solicitante: JUAN PÉREZ GARCÍA, con DNI", "236:1:JUAN PÉREZ GARCÍA"},
      {"CONTRATO DE ARRENDAMIENTO DE VIVIENDA", ""},
  });
}

// The field labels and party formulas of forms and contracts, then a name that passes the
// name checks: two words at least, no number after it, no street or non-name word.
TEST(PaseEspanol, NombresTrasRotulosDeCampoComprobados) {
  comprobar({
      {"Nombre: Ana López Ruiz", "236:1:Ana López Ruiz"},
      {"Nombre y apellidos: Ana López Ruiz", "236:1:Ana López Ruiz"},
      {"Nombre completo: Ana López Ruiz", "236:1:Ana López Ruiz"},
      // The label's last word is a label of its own: both read the same name, and the
      // pipeline keeps one.
      {"Nombre del paciente: Ana López Ruiz", "236:1:Ana López Ruiz|236:1:Ana López Ruiz"},
      {"Paciente: Ana López", "236:1:Ana López"},
      {"El arrendatario Juan Pérez Gómez declara", "236:1:Juan Pérez Gómez"},
      {"Firmante: Ana López\nFecha: hoy", "236:1:Ana López"},
      // One name word is not enough; a number after the name, a street word or a word in
      // capitals takes it back.
      {"Paciente: Ana", ""},
      {"Titular: Ana López 12", ""},
      {"Remitente: Avenida Central", "238:0:Central"},
      {"Cliente: Ana LÓPEZ", ""},
      // A label written in small letters inside a sentence is no label before a name.
      {"el cliente pidió una factura", ""},
  });
}

// Each rule is asked only about the tokens whose first byte it can accept: the legal forms
// open with their own letters in either case, a name in capitals may open with a capital
// outside ASCII, and a title phrase is looked for only after its first-word filter.
TEST(PaseEspanol, LasPruebasDelPrimerByteNoApartanNada) {
  comprobar({
      {"Reformas Sur sl firmó ayer", "237:1:Reformas Sur sl"},
      {"Ventas Lima EIRL firmó", "237:1:Ventas Lima EIRL"},
      {"Ventas Lima eirl firmó", ""},
      {"Aceites Sur C.B. vende", "237:1:Aceites Sur C.B."},
      {"Aceites Sur c.b. vende", "237:1:Aceites Sur c.b."},
      {"Hierros Ruiz s.l.u. vende", "237:1:Hierros Ruiz s.l.u."},
      {"Talleres Norte, S.C.P.", "237:1:Talleres Norte, S.C.P."},
      {"Solicitante: ÁLVARO PÉREZ GARCÍA, con DNI", "236:1:ÁLVARO PÉREZ GARCÍA"},
      {"Solicitante: ÉDGAR PÉREZ, con DNI", "236:1:ÉDGAR PÉREZ"},
      {"Comparece Dª. Ana Ruiz, mayor", "236:1:Ana Ruiz"},
      {"Firma: Sr. D. Ángel Ruiz Gil", "236:1:Ángel Ruiz Gil"},
  });
}

// The pass keeps what a word's own bytes tell once per distinct word; what stands after or
// around it is read at each place. The same word first where no rule reads it, then where one
// does: the second place answers as it does alone.
TEST(PaseEspanol, UnaPalabraVistaAntesSeLeeEnSuNuevoSitio) {
  comprobar({
      {"C dijo que no. C/ Mayor 5", "238:1:Mayor 5"},
      {"P dijo que no. Pº de Gracia 21", "238:1:Gracia 21"},
      {"Ave que vuela.\nAve\nnida de la Paz 5", "238:1:Paz 5"},
      {"Mayor y Paz. Calle Mayor", "238:0:Mayor"},
      {"la casa de Ana. a favor de Juan Pérez", "236:1:Juan Pérez"},
      {"Aceites sin SA. Aceites Sur SA vende aceite", "237:1:Aceites Sur SA"},
      {"Expediente abierto. Expediente nº 1234/2023", "233:2:1234/2023"},
      // Titles and street types are looked up once too: each later place reads its own name.
      {"Sr. Ruiz llamó. Gracias, Sr. Gómez. El Sr. Gil", "236:1:Ruiz|236:1:Gómez|236:1:Gil"},
      {"Avda. de la Paz 5 y Avda. del Sol 3. Calle Luna 2, calle Mar 1",
       "238:1:Paz 5|238:1:Sol 3|238:1:Luna 2|238:1:Mar 1"},
      {"Sra López, la Sra. Ana Gil y el Dr. Luis Mora", "236:1:López|236:1:Ana Gil|236:1:Luis Mora"},
  });
}

TEST(PaseEspanol, ReferenciasDeExpediente) {
  comprobar({
      {"Expediente nº 1234/2023", "233:2:1234/2023"},
      {"Exp. 2023", ""},
      {"Exp 1234/2023", ""},
      {"Ref. 12/05/2023", ""},
      {"expediente de fecha", ""},
      {"EXPEDIENTE: ABC-12345", "233:2:ABC-12345"},
      {"Exp. núm. 45/2022", "233:2:45/2022"},
      {"Expediente nº de nº nº 12/2023", ""},
      // A word with an accent folds to fewer letters than its bytes.
      {"Réf. 1234/2023", "233:2:1234/2023"},
      {"Refs. 1234/2023", ""},
  });
}

TEST(PaseEspanol, Fechas) {
  comprobar({
      {"Se firmó el 14 de marzo de 2025.", "235:1:14 de marzo de 2025"},
      {"Madrid, 14 de marzo de 2025", ""},
      {"Nacida el 5 de mayo de 1962.", "235:1:5 de mayo de 1962"},
      {"Fecha de nacimiento: 31/12/1980", "235:1:31/12/1980"},
      {"Signat el 3 de juliol de 2024", "235:1:3 de juliol de 2024"},
      {"a las 12/05", ""},
  });
}

}  // namespace
}  // namespace motor
