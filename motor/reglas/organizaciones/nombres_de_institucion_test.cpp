#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/reglas/organizaciones/organizaciones.h"
#include "motor/reglas/organizaciones/prueba_de_organizaciones.h"

namespace motor {
namespace {

using prueba::kTodos;
using prueba::halladas;
using prueba::Nombres;

using Caso = prueba::CasoDeNombres;

TEST(NombreAbiertoPorInstitucion, CabezaYComplemento) {
  const Caso casos[] = {
      {"Ingres\u00F3 en el Hospital Universitario La Paz ayer.", {"Hospital Universitario La Paz"}},
      {"Habl\u00F3 con el Ministerio de Sanidad ayer.", {"Ministerio de Sanidad"}},
      {"Sie liegt im Klinikum Schwabing.", {"Klinikum Schwabing"}},
      {"Struttura: Ospedale San Raffaele, Milano.", {"Ospedale San Raffaele"}},
      {"Habl\u00F3 con el Hospital.", {}},  // a head needs a complement
      // A law firm's head takes its name only right after it.
      {"Trabaja en el Bufete de Garc\u00EDa.", {}},
      {"Trabaja en el Bufete Garc\u00EDa Ruiz.", {"Bufete Garc\u00EDa Ruiz"}},
      // College of: a plural of practitioners.
      {"She joined the Royal College of Surgeons today.", {"Royal College of Surgeons"}},
      {"She studied at the College of Europe today.", {}},
      // Groups: a distinctive complement, and no parliament around.
      {"El Grupo Zorblat crece.", {"Grupo Zorblat"}},
      {"El Grupo Zorblat crece. Diario de Sesiones del Congreso.", {}},
      {"El Grupo Inversor Zorblat compra.", {}},  // an agent noun first
      {"El Grupo de Trabajo se re\u00FAne.", {}},
      {"El Grupo Zorblat 2 crece.", {"Grupo Zorblat 2"}},
      // A federation after "de la" is left to other rules.
      {"Habl\u00F3 el presidente de la Federaci\u00F3n Zorblat ayer.", {}},
      {"Convoca la Federaci\u00F3n Zorblat hoy.", {"Federaci\u00F3n Zorblat"}},
      {"Pidi\u00F3 la historia Hospital Zorblat.", {}},  // a record's heading
      {"Council Meeting tonight.", {}},              // a document word opens no complement
  };
  for (const Caso& c : casos) EXPECT_EQ(halladas(c.texto), c.nombres) << c.texto;
}

// A unit named after a medical specialty or an office function is a part of some body, not
// the name of one; a distinctive complement after the same head is still a name.
TEST(NombreAbiertoPorInstitucion, UnidadConNombreDeEspecialidadOFuncion) {
  const Caso casos[] = {
      {"INFORME DE ALTA - Servicio de Medicina Interna\nPaciente: ella", {}},
      {"Re: Department of Cardiology\nDear Sir", {}},
      {"NOTA DE ALTA - Servi\u00E7o de Cardiologia\nDoente: ela", {}},
      {"Escriba al Departamento de Recursos Humanos hoy.", {}},
      {"Llame al Servicio de Urgencias ahora.", {}},
      {"Write to the Department of Human Resources today.", {}},
      {"Llame al Servicio de Atenci\u00F3n al Cliente hoy.", {}},
      {"Ingres\u00F3 en el Hospital Universitario La Paz ayer.", {"Hospital Universitario La Paz"}},
      {"Trabaja en el Bufete Garc\u00EDa Ruiz.", {"Bufete Garc\u00EDa Ruiz"}},
      {"Convoca la Federaci\u00F3n Zorblat hoy.", {"Federaci\u00F3n Zorblat"}},
  };
  for (const Caso& c : casos) EXPECT_EQ(halladas(c.texto), c.nombres) << c.texto;
}

// Only the end of what stands before the head counts, lower-cased character by character,
// whatever the case, the white space or the width of the characters before it.
TEST(NombreAbiertoPorInstitucion, FederacionTrasDeLaODa) {
  const Caso casos[] = {
      {"Habl\u00F3 el presidente DE LA Federaci\u00F3n Zorblat ayer.", {}},
      {"Habl\u00F3 el presidente de la\n   Federaci\u00F3n Zorblat ayer.", {}},
      {"Falou o presidente DA Federa\u00E7\u00E3o Zorblat ontem.", {}},
      {"Falou o presidente da Federa\u00E7\u00E3o Zorblat ontem.", {}},
      {"Falou o presidente \u00C1\u00C9\u00CD\u00D3\u00DA\u00D1 Federa\u00E7\u00E3o Zorblat ontem.",
       {"Federa\u00E7\u00E3o Zorblat"}},
      {"Habl\u00F3 el presidente \u00D1 DE LA Federaci\u00F3n Zorblat ayer.", {}},
      {"Habl\u00F3 el presidente de las Federaci\u00F3n Zorblat ayer.", {"Federaci\u00F3n Zorblat"}},
      {"Federaci\u00F3n Zorblat convoca hoy.", {"Federaci\u00F3n Zorblat"}},  // nothing before it
  };
  for (const Caso& c : casos) EXPECT_EQ(halladas(c.texto), c.nombres) << c.texto;
}

TEST(NombreAbiertoPorInstitucion, UnaSiglaTomaSiglas) {
  const Caso casos[] = {
      {"Visite UNIVERSIDAD ABC DEF hoy", {"UNIVERSIDAD ABC DEF"}},
      {"Visite UNIVERSIDAD ABC DE DEF GHI JKL MNO hoy", {"UNIVERSIDAD ABC DE DEF GHI JKL"}},  // four at most
      {"Visite UNIVERSIDAD ABC BARRIO hoy", {"UNIVERSIDAD ABC"}},  // a place word ends it
  };
  for (const Caso& c : casos) EXPECT_EQ(halladas(c.texto), c.nombres) << c.texto;
}

TEST(NombreCerradoPorInstitucion, PalabrasDeNombreAntesDeLaCabeza) {
  const Caso casos[] = {
      {"Lo operaron en el Harborview Medical Center ayer.", {"Harborview Medical Center"}},
      {"Lo atendieron en el Boston Children\u2019s Hospital ayer.", {"Boston Children\u2019s Hospital"}},
      {"Visit Alfa Bravo Charlie Delta Echo Center", {"Bravo Charlie Delta Echo Center"}},  // four words
      {"visit Kuhn & Becker Center now", {"Kuhn & Becker Center"}},
      {"Center of town", {}},                           // nothing before it
      {"visit AB3 Center now", {}},                     // a digit in the first word
      {"visit National Medical Center now", {}},        // institution words only
  };
  for (const Caso& c : casos) EXPECT_EQ(halladas(c.texto), c.nombres) << c.texto;
}

// A span already listed over any byte of the name refuses it, over the head as over a word
// before it; one that only touches the name at either end leaves it whole.
TEST(NombreCerradoPorInstitucion, UnTramoSobreElNombreLoRechazaYUnoQueLoTocaNo) {
  const std::string texto = "Lo operaron en el Harborview Medical Center ayer.";
  const uint64_t medical = texto.find("Medical"), center = texto.find("Center"), fin = center + 6;
  const struct {
    uint64_t inicio, fin;
    Nombres nombres;
  } casos[] = {
      {center, fin, {}},                                        // over the head
      {center + 5, fin, {}},                                    // over its last byte
      {medical, center, {}},                                    // over a word before it, up to it
      {texto.find("Harborview"), medical - 1, {}},              // over its first word
      {fin, texto.size(), {"Harborview Medical Center"}},       // from its end on
      {texto.find("el "), texto.find("Harborview"), {"Harborview Medical Center"}},  // up to its start
  };
  for (const auto& c : casos) {
    std::vector<Tramo> tramos = {{c.inicio, c.fin, categoria::kFecha, 1, 0}};
    detectar_organizaciones(texto, kTodos, tramos);
    ASSERT_GE(tramos.size(), 1u);
    EXPECT_EQ(prueba::textos_desde(texto, tramos, 1), c.nombres) << c.inicio << "-" << c.fin;
  }
}

}  // namespace
}  // namespace motor
