// The Swiss block of the per-word loop through the rule orchestrator: AHV, UID, the
// property identifier after CH, canton plates and postcodes; and one text through
// motor_tapar.
#include "motor/reglas/paises/suiza.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "motor/nucleo/categorias.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/reglas/paises/casos_de_las_reglas.h"

namespace motor {
namespace {

using ::testing::EndsWith;

// Checks the two pure helpers alone, without context words. The check digit brings the weighted
// sum of the first twelve digits up to a multiple of ten, and a wrong prefix or length fails
// before any sum is made.
TEST(ComprobacionesSuizas, NumeroAhv) {
  // Weights 1 and 3 alternating over 756921707698 add up to 125, so the check digit is 10 - 5 = 5.
  EXPECT_TRUE(paises::ahv_valido("7569217076985"));
  EXPECT_TRUE(paises::ahv_valido("7561234567897"));
  // One changed digit anywhere fails.
  for (const std::string_view malo : {"7569217076986", "7569217066985", "7579217076985", "756921707698"})
    EXPECT_FALSE(paises::ahv_valido(malo)) << malo;
  const auto f = paises::forma_de_ahv("756.9217.0769.85");
  ASSERT_TRUE(f);
  EXPECT_EQ(f->cifras, "7569217076985");
  EXPECT_TRUE(f->con_puntos);
  // In turn: the second dot sits at byte 9 instead of 8, a letter stands among the digits, and
  // fourteen bytes match neither the 13-byte nor the 16-byte layout.
  for (const std::string_view malo : {"756.92170.769.85", "756.9217.0769.8x", "75692170769851"})
    EXPECT_FALSE(paises::forma_de_ahv(malo)) << malo;
}

TEST(ComprobacionesSuizas, CifraDeControlDeUid) {
  // 5 + 4 + 18 + 2 + 14 + 18 + 20 + 20 = 101, which leaves 2 modulo 11, and 11 - 2 = 9.
  EXPECT_EQ(paises::cifra_de_control_de_uid("11612345"), 9);
  // Remainder 0 gives 0 directly, since 11 - 0 would not be a single digit.
  EXPECT_EQ(paises::cifra_de_control_de_uid("00000000"), 0);
  // Remainder 1: no digit fits.
  EXPECT_FALSE(paises::cifra_de_control_de_uid("00000003"));
  // Seven digits are turned away by length, so an empty result means either bad input or remainder
  // 1.
  EXPECT_FALSE(paises::cifra_de_control_de_uid("1161234"));
}

TEST(BloqueSuizo, NumeroAhv) {
  // Each row holds the text, the expected span, its category and its confidence, with -1 for no
  // such span. Dots stand in for a keyword when the check digit is right; with a wrong one only a
  // keyword keeps the number, at confidence 1.
  comprobar_en_la_cadena({
      {"Versicherter 756.1234.5678.97 seit", "756.1234.5678.97", categoria::kChAhv, 2},
      {"756.9217.0769.85", "756.9217.0769.85", categoria::kChAhv, 2},
      {"756.9217.0769.86", "756.9217.0769.86", categoria::kChAhv, -1},
      // Written together the digits need a keyword among the five words before.
      {"Nummer 7569217076985", "7569217076985", categoria::kChAhv, -1},
      {"AHV-Nr. 7569217076985", "7569217076985", categoria::kChAhv, 2},
      {"AHV-Nr. 7569217076986", "7569217076986", categoria::kChAhv, 1},
      {"N\xC2\xB0 AVS: 756.9217.0769.86", "756.9217.0769.86", categoria::kChAhv, 1},
      // Not 756, a keyword on the line above, glued to a letter.
      {"AHV-Nr. 7579217076985", "7579217076985", categoria::kChAhv, -1},
      {"AHV-Nr.\n7569217076985", "7569217076985", categoria::kChAhv, -1},
      {"AHV x756.9217.0769.85", "x756.9217.0769.85", categoria::kChAhv, -1},
  });
}

TEST(BloqueSuizo, NumeroDeEmpresa) {
  // 116.123.45 calls for check digit 9, so the numbers ending in 8 are invalid and need a keyword
  // to be kept at all. A suffix widens the span only after exactly one space, which is why the
  // two-space row ends at the number.
  comprobar_en_la_cadena({
      {"Kontakt CHE-116.123.459 Bern", "CHE-116.123.459", categoria::kChUid, 1},
      {"UID: CHE-116.123.459", "CHE-116.123.459", categoria::kChUid, 2},
      {"UID: CHE-116.123.458", "CHE-116.123.458", categoria::kChUid, 1},
      {"Kontakt CHE-116.123.458 Bern", "CHE-116.123.458", categoria::kChUid, -1},
      {"Kontakt CHE-116.123.459 MWST.", "CHE-116.123.459 MWST.", categoria::kChUid, 1},
      {"Kontakt CHE-116.123.459 HR", "CHE-116.123.459 HR", categoria::kChUid, 1},
      {"Kontakt CHE-116.123.459  MWST", "CHE-116.123.459", categoria::kChUid, 1},
  });
}

TEST(BloqueSuizo, ChYDoceCifras) {
  // Twelve digits glued to CH are accepted before the following word is looked at, so a trailing
  // 345 does no harm. With a hyphen after CH that early exit is missed, and the 345 marks a longer
  // number. Without a keyword, separated digits must be grouped 4-4-4.
  comprobar_en_la_cadena({
      {"Objekt CH123456789012 frei", "CH123456789012", categoria::kChEgrid, 1},
      {"EGRID CH123456789012", "CH123456789012", categoria::kChEgrid, 2},
      {"Objekt CH 1234 5678 9012 frei", "CH 1234 5678 9012", categoria::kChEgrid, 1},
      {"Objekt CH 123 456 789 012 frei", "CH 123 456 789 012", categoria::kChEgrid, -1},
      {"EGRID CH 123 456 789 012 frei", "CH 123 456 789 012", categoria::kChEgrid, 2},
      {"Objekt CH 1234 5678 9012 3456", "CH 1234 5678 9012", categoria::kChEgrid, -1},
      {"Objekt CH 0123 4567 8901", "CH 0123 4567 8901", categoria::kChEgrid, -1},
      {"Objekt CH123456789012 345", "CH123456789012", categoria::kChEgrid, 1},
      {"Objekt CH-123456789012 345", "CH-123456789012", categoria::kChEgrid, -1},
      {"Objekt CH 1234  5678 9012", "CH 1234  5678 9012", categoria::kChEgrid, -1},
      {"Objekt CH\xC2\xA0" "1234-5678-9012 frei", "CH\xC2\xA0" "1234-5678-9012", categoria::kChEgrid, 1},
  });
}

TEST(BloqueSuizo, CantonYCifras) {
  // A plate has no check digit, so a listed word among the five before it is required and the
  // confidence is 2 or nothing.
  comprobar_en_la_cadena({
      {"Kennzeichen ZH-123456", "ZH-123456", categoria::kChMatricula, 2},
      {"Kennzeichen ZH 123456", "ZH 123456", categoria::kChMatricula, 2},
      {"Das Auto mit dem Kennzeichen BE 12345", "BE 12345", categoria::kChMatricula, 2},
      {"Kennzeichen ZH-1234567", "ZH-1234567", categoria::kChMatricula, -1},
      {"Wohnort ZH-123456", "ZH-123456", categoria::kChMatricula, -1},
      {"Kennzeichen XY-123456", "XY-123456", categoria::kChMatricula, -1},
  });
}

TEST(BloqueSuizo, CodigoPostal) {
  // The CH- prefix is enough by itself, while four bare digits need a listed word immediately
  // before them.
  comprobar_en_la_cadena({
      {"Bahnhofstrasse 1, CH-8001 Z\xC3\xBCrich", "CH-8001", categoria::kDireccion, 1},
      {"Adresse CH-0800 Z\xC3\xBCrich", "CH-0800", categoria::kDireccion, -1},
      {"PLZ 8001 Z\xC3\xBCrich", "8001", categoria::kDireccion, 1},
      {"Haus 8001 Z\xC3\xBCrich", "8001", categoria::kDireccion, -1},
  });
  EXPECT_FALSE(alguno_en_la_cadena("Adresse CH-0800", "CH-0800", categoria::kDireccion)) << tramos_de_la_cadena("Adresse CH-0800");
}

TEST(BloqueSuizo, SoloConLosPaquetesDeSusLenguas) {
  const std::string_view texto = "AHV 756.9217.0769.85";
  EXPECT_EQ(confianza_en_la_cadena(texto, "756.9217.0769.85", categoria::kChAhv, kPaqueteFrances), 2);
  EXPECT_EQ(confianza_en_la_cadena(texto, "756.9217.0769.85", categoria::kChAhv, kPaqueteItaliano), 2);
  EXPECT_EQ(confianza_en_la_cadena(texto, "756.9217.0769.85", categoria::kChAhv, kPaqueteAleman), 2);
  // Neither pack enables the Swiss block, so even a valid dotted number after its keyword gives no
  // span.
  EXPECT_EQ(confianza_en_la_cadena(texto, "756.9217.0769.85", categoria::kChAhv, kPaqueteIngles | kPaqueteEspanol), -1);
}

TEST(BloqueSuizoEnLaEntrada, MotorTaparCubreElAhv) {
  prueba::en_un_hilo_nuevo([] {
    const std::string texto = "Meine AHV-Nummer ist 756.9217.0769.85, danke.";
    const std::string json = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("<null>");
    // Only the end of the JSON is compared, so the fields before the output may change freely. The
    // comma after the number must survive outside the placeholder.
    EXPECT_THAT(json, EndsWith(R"(,"output":"Meine AHV-Nummer ist [CH_AHV_1], danke."})"));
  });
}

}  // namespace
}  // namespace motor
