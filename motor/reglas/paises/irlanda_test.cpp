// The Irish stage of the orchestrator: PPS-shaped numbers after their labels, L and F
// numbers, court records, case references, charity and licence numbers, and Eircodes.
#include "motor/nucleo/categorias.h"
#include "motor/reglas/paises/irlanda.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "motor/deteccion/orquestador.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/reglas/paises/casos_de_las_reglas.h"

namespace motor {
namespace {

using ::testing::EndsWith;

class IdentificadoresDeIrlanda : public CasosDeLasReglas {};

TEST_F(IdentificadoresDeIrlanda, NumerosConForma) {
  const CasoDeTramo casos[] = {
      // PPS-shaped numbers: the label decides the category; a wrong letter gives nothing.
      {"PPS No. 1234567T", "1234567T", categoria::kIePpsnLike, 2},
      {"Uimhir PPS: 1234567T", "1234567T", categoria::kIePpsnLike, 2},
      {"Tax reference 1234567T", "1234567T", categoria::kIeRefFiscal, 2},
      {"Customer number 1234567T", "1234567T", categoria::kIdentificador, 2},
      {"It was 1234567TW then", "1234567TW", categoria::kIdentificador, 1},
      {"PPS No. 1234567A", "1234567A", categoria::kIePpsnLike, -1},
      {"It was 1234567A then", "1234567A", categoria::kIdentificador, -1},
      // Scheme and licence numbers ending in L or F, after their label.
      {"Herd number AB1234L", "AB1234L", categoria::kIeSchemeRef, 2},
      {"Licence no 123456F", "123456F", categoria::kIeSchemeRef, 2},
      {"Herd number AB1234K", "AB1234K", categoria::kIeSchemeRef, -1},
      {"Version AB1234L", "AB1234L", categoria::kIeSchemeRef, -1},
      // Court records: the dotted form alone, the others after a record label.
      {"filed H.HC.2019.1234567 today", "H.HC.2019.1234567", categoria::kIeExpedienteJudicial, 2},
      {"filed H.JR.2021.0001234", "H.JR.2021.0001234", categoria::kIeExpedienteJudicial, 2},
      {"filed H.HC.2019.12345", "H.HC.2019.12345", categoria::kIeExpedienteJudicial, -1},
      {"filed H.XX.2019.1234567", "H.XX.2019.1234567", categoria::kIeExpedienteJudicial, -1},
      {"Record No. 2019/1234 P", "2019/1234 P", categoria::kIeExpedienteJudicial, 2},
      {"Record No. 2019 1234 JR", "2019 1234 JR", categoria::kIeExpedienteJudicial, 2},
      {"Invoice 2019/1234 P", "2019/1234 P", categoria::kIeExpedienteJudicial, -1},
      {"Record No. 1819/1234 P", "1819/1234 P", categoria::kIeExpedienteJudicial, -1},
      // Workplace Relations references after their label.
      {"WRC reference ADJ-00012345", "ADJ-00012345", categoria::kIeWrcCase, 2},
      {"Complaint ref CA-00012345-001", "CA-00012345-001", categoria::kIeWrcCase, 2},
      {"Stock ADJ-00012345", "ADJ-00012345", categoria::kIeWrcCase, -1},
      // Charity numbers.
      {"Registered as CHY12345.", "CHY12345", categoria::kIeOng, 2},
      {"Registered as CHY 12345.", "CHY 12345", categoria::kIeOng, 2},
      {"Registered as CHY  12345.", "CHY  12345", categoria::kIeOng, -1},
      // The prefix alone is the text's first word, and only in capitals: another case
      // labels the digits after it instead.
      {"CHY 12345 is the charity", "CHY 12345", categoria::kIeOng, 2},
      {"Registered as Chy 12345.", "Chy 12345", categoria::kIeOng, -1},
      {"Registered as Chy 12345.", "12345", categoria::kIeOng, 2},
      {"Charity number 12345", "12345", categoria::kIeOng, 2},
      {"Room number 12345", "12345", categoria::kIeOng, -1},
      // A group of digits after the number is no charity number of its own.
      {"Charity number 12345 678", "12345", categoria::kIeOng, 2},
      {"Charity number 12345 678", "678", categoria::kIeOng, -1},
      {"Charity number\n12345 678", "12345", categoria::kIeOng, 2},
      // Nine-digit licence numbers, in English and in Irish.
      {"Driving licence number 123456789", "123456789", categoria::kIePermisoConducir, 2},
      {"Ceadúnas tiomána 123456789", "123456789", categoria::kIePermisoConducir, 2},
      {"Order 123456789", "123456789", categoria::kIePermisoConducir, -1},
  };
  comprobar(casos, kPaqueteIrlandes);
}

TEST_F(IdentificadoresDeIrlanda, CodigosPostales) {
  const CasoDeTramo casos[] = {
      {"Dublin D02 X285, Ireland", "D02 X285", categoria::kIeEircode, 1},
      {"Dublin D02X285, Ireland", "D02X285", categoria::kIeEircode, 1},
      {"Eircode: A41 K2T6", "A41 K2T6", categoria::kIeEircode, 2},
      {"Ranelagh D6W 1234", "D6W 1234", categoria::kDireccion, 1},
      {"Eircode D6W 1234", "D6W 1234", categoria::kIeEircode, 2},
      // An unknown routing key: nothing, unless a postcode label names the shape.
      {"Sent to A65 F4E2 today", "A65 F4E2", categoria::kIeEircode, -1},
      {"Sent to A65 F4E2 today", "A65 F4E2", categoria::kDireccion, -1},
      {"Sent to A65 F4E2 today", "A65 F4E2", categoria::kIdentificador, -1},
      {"Eircode: A65 F4E2", "A65 F4E2", categoria::kIdentificador, 1},
      {"Sent to d02 x285", "d02 x285", categoria::kIeEircode, -1},
      {"Sent to D02 X2B5", "D02 X2B5", categoria::kIeEircode, -1},
      {"Sent to D02  X285", "D02  X285", categoria::kIeEircode, -1},
  };
  comprobar(casos, kPaqueteIrlandes);
}

TEST_F(IdentificadoresDeIrlanda, TambienTrasLosDeEstadosUnidosYSoloConSuPaquete) {
  EXPECT_EQ(confianza("Dublin D02 X285", "D02 X285", categoria::kIeEircode, kPaqueteIrlandes | kPaqueteEstadounidense), 1);
  EXPECT_EQ(confianza("Dublin D02 X285", "D02 X285", categoria::kIeEircode, kPaqueteIngles | kPaqueteBritanico), -1);
}

TEST_F(IdentificadoresDeIrlanda, CodigosDeTribunal) {
  const auto catalogo = nuevo_catalogo_de_reglas();
  for (std::string_view c : {"HC", "JR", "P", "SP"}) EXPECT_TRUE(es_codigo_de_tribunal(c, *catalogo)) << c;
  for (std::string_view c : {"hc", "XX", "JRX", "", "H1"}) EXPECT_FALSE(es_codigo_de_tribunal(c, *catalogo)) << c;
}

// The Eircode is covered where the text points to Ireland, and stays where nothing does.
TEST(IdentificadoresDeIrlandaEnLaEntrada, MotorTaparCubreElEircode) {
  struct Caso {
    std::string_view texto, salida;
  };
  constexpr Caso casos[] = {
      {"Deliver to 12 Main Street, Dublin D02 X285 before noon",
       "Deliver to [ADDRESS_1], Dublin [IE_EIRCODE_1] before noon"},
      {"Sent to A65 F4E2 before noon", "Sent to A65 F4E2 before noon"},
  };
  for (const Caso& c : casos)
    prueba::en_un_hilo_nuevo([&] {
      const std::string json = prueba::tomar(motor_tapar(prueba::bytes(c.texto), c.texto.size())).value_or("<null>");
      EXPECT_THAT(json, EndsWith(",\"output\":\"" + std::string(c.salida) + "\"}"));
    });
}

}  // namespace
}  // namespace motor
