// The Luxembourg block of the per-word loop through the rule orchestrator, its register and
// date tests, and a Luxembourg text through motor_tapar.
#include "motor/nucleo/categorias.h"
#include "motor/reglas/paises/luxemburgo.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/reglas/paises/casos_de_las_reglas.h"

namespace motor {
namespace {

using ::testing::EndsWith;

// 1983031512395: born 15 March 1983, Luhn digit 9, Verhoeff digit 5.
TEST(Luxemburgo, MatriculeNacional) {
  // Each row gives a text, the piece looked for in it, the category and the confidence expected,
  // where -1 means that nothing is found. The twelfth digit is a Luhn digit over the first eleven
  // and the thirteenth a Verhoeff digit. Day 16 in place of 15 raises the Luhn sum from 41 to 42,
  // so the 9 no longer fits and only the label keeps the number. In the row with day 32 the Luhn
  // digit 8 does fit, and the impossible date alone weakens it. The row of 1893 shows that grouped
  // digits can also reach 1 without a label.
  comprobar_en_la_cadena({
      {"Personne née, 1983031512395, domiciliée", "1983031512395", categoria::kLuMatricule, 1},
      {"Matricule: 1983031512395", "1983031512395", categoria::kLuMatricule, 2},
      {"numéro d'identification national 1983 0315 12395", "1983 0315 12395", categoria::kLuMatricule, 2},
      {"Sozialversicherungsnummer 1983031512395", "1983031512395", categoria::kLuMatricule, 2},
      // One digit changed: the Verhoeff digit no longer fits, so only a label keeps it.
      {"Personne née, 1983031512396, domiciliée", "1983031512396", categoria::kLuMatricule, -1},
      {"Matricule 1983031512396", "1983031512396", categoria::kLuMatricule, 1},
      {"Matricule 1983031612395", "1983031612395", categoria::kLuMatricule, 1},
      // Day 32: weak with a label, nothing without one.
      {"Matricule 1983033212385", "1983033212385", categoria::kLuMatricule, 1},
      {"Personne née, 1983033212385, domiciliée", "1983033212385", categoria::kLuMatricule, -1},
      {"Personne 1893 0101 23419 ok", "1893 0101 23419", categoria::kLuMatricule, 1},
      // Eleven digits need a label and a birth date.
      {"Matricule 19830315123", "19830315123", categoria::kLuMatricule, 1},
      {"Matricule 19831315123", "19831315123", categoria::kLuMatricule, -1},
      {"Numéro 19830315123", "19830315123", categoria::kLuMatricule, -1},
  });
  // Inside a longer row of digit groups, or followed by one, it is another number.
  EXPECT_EQ(confianza_en_la_cadena("Matricule 12 1983031512395", "1983031512395", categoria::kLuMatricule), -1);
  EXPECT_EQ(confianza_en_la_cadena("Matricule 1983031512395 12", "1983031512395", categoria::kLuMatricule), -1);
  // Only the French and German packs run the block.
  EXPECT_EQ(confianza_en_la_cadena("Matricule 1983031512395", "1983031512395", categoria::kLuMatricule, 0x002), -1);
  // 0x200 is the German bit, called kAleman in matriculas_y_codigos_test.cpp. The label is French
  // here, so a label's language need not be that of the pack that is on.
  EXPECT_EQ(confianza_en_la_cadena("Matricule 1983031512395", "1983031512395", categoria::kLuMatricule, 0x200), 2);
}

// The weighted sum for 1998220012 is 5+36+27+16+14+12+0+0+3+4 = 117, which leaves 7 modulo 11, and
// 11 - 7 = 4 is the last digit. Ending in 5, the number fails that test and drops to 1 on its
// label. The word "matricule" alone is not enough, even with a correct digit: the label has to
// speak of a company or of tax.
TEST(Luxemburgo, OnceCifrasConModulo11) {
  // 19982200124: weights 5, 4, 3, 2, 7, 6, 5, 4, 3, 2 leave the check digit 4.
  comprobar_en_la_cadena({
      {"matricule de l'entreprise 19982200124", "19982200124", categoria::kLuOldMatricule, 2},
      {"numéro d'identification fiscale 19982200124", "19982200124", categoria::kLuOldMatricule, 2},
      {"matricule de l'entreprise 19982200125", "19982200125", categoria::kLuOldMatricule, 1},
      {"matricule 19982200124", "19982200124", categoria::kLuOldMatricule, -1},
  });
}

// The last two digits are the first six modulo 89. A pair that fits gives 2 with or without a VAT
// label, while 43 in place of 42 survives only after the label, at 1. Spaces may split the number,
// but a ninth digit rules it out, and the last row makes sure that no shorter piece is cut from
// such a number.
TEST(Luxemburgo, NumeroDeTva) {
  // 150274 mod 89 = 42.
  comprobar_en_la_cadena({
      {"TVA LU15027442", "LU15027442", categoria::kLuNifIva, 2},
      {"Facture LU15027442", "LU15027442", categoria::kLuNifIva, 2},
      {"N° TVA intracommunautaire LU15027443", "LU15027443", categoria::kLuNifIva, 1},
      {"Facture LU15027443", "LU15027443", categoria::kLuNifIva, -1},
      {"TVA LU 1502 7442", "LU 1502 7442", categoria::kLuNifIva, 2},
      {"TVA LU1502 7442", "LU1502 7442", categoria::kLuNifIva, 2},
      {"TVA LU150274429", "LU150274429", categoria::kLuNifIva, -1},
      {"TVA LU 1502 74429", "LU 1502", categoria::kLuNifIva, -1},
  });
}

// No row here expects 1: the number has no check digit to weigh, so the mention of the register
// before it decides between 2 and nothing.
TEST(Luxemburgo, RegistreDeCommerce) {
  // A tail that is not a group of three is left out of the span, so "B 123 45" yields "B 123".
  // Eight digits in a row, or four groups of three, yield nothing at all, and neither does a
  // letter among the digits or an L in place of the B.
  comprobar_en_la_cadena({
      {"RCS Luxembourg B123456", "B123456", categoria::kLuRcs, 2},
      {"RCS Luxembourg B 123.456", "B 123.456", categoria::kLuRcs, 2},
      {"RCS Luxembourg B123.456", "B123.456", categoria::kLuRcs, 2},
      {"RCS Luxembourg B12C456", "B12C456", categoria::kLuRcs, -1},
      {"RCS Luxembourg B 123 45", "B 123", categoria::kLuRcs, 2},
      {"RCS Luxembourg B. 123456", "B. 123456", categoria::kLuRcs, 2},
      {"immatriculée au registre de commerce et des sociétés sous le numéro B 123456", "B 123456", categoria::kLuRcs, 2},
      {"inscrite au R.C.S. de la ville, société anonyme, sous le numéro B 123456", "B 123456", categoria::kLuRcs, 2},
      {"société B123456 anonyme", "B123456", categoria::kLuRcs, -1},
      {"RCS Luxembourg L123456", "L123456", categoria::kLuRcs, -1},
      {"RCS Luxembourg B12345678", "B12345678", categoria::kLuRcs, -1},
      {"RCS Luxembourg B 123 456 789 123", "B 123 456 789 123", categoria::kLuRcs, -1},
  });
}

// These shapes are too common to stand alone, so the rows come in pairs that differ in the
// context. The same plate after the same label falls from 2 to nothing once Luxembourg is not
// named.
TEST(Luxemburgo, PlacaParcelaCodigoPostalYMovil) {
  // After "parcelle" even 03/2019 is taken, though it also reads as a month and a year. After
  // "section" that one is refused, and 123/4567 needs a place such as "à Bertrange" as well. A
  // postal code needs a capitalised place on its own line, and the span takes three words of it at
  // most here, leaving "Centre" out.
  comprobar_en_la_cadena({
      {"plaque d'immatriculation AB 1234 à Luxembourg", "AB 1234", categoria::kLuMatricula, 2},
      {"plaque d'immatriculation AB1234 à Luxembourg", "AB1234", categoria::kLuMatricula, 2},
      {"Kennzeichen AB-1234 in Luxemburg", "AB-1234", categoria::kLuMatricula, 2},
      {"Nummerplack 12345 zu Lëtzebuerg", "12345", categoria::kLuMatricula, 2},
      {"plaque d'immatriculation AB 1234", "AB 1234", categoria::kLuMatricula, -1},

      {"numéro cadastral 123/4567", "123/4567", categoria::kLuCatastro, 2},
      {"parcelle 03/2019", "03/2019", categoria::kLuCatastro, 2},
      {"section 03/2019 à Bertrange", "03/2019", categoria::kLuCatastro, -1},
      {"section 123/4567 à Bertrange", "123/4567", categoria::kLuCatastro, 2},
      {"section 123/4567", "123/4567", categoria::kLuCatastro, -1},
      {"parcelle selon article 123/4567", "123/4567", categoria::kLuCatastro, -1},

      {"Adresse: 2, rue X, L-1234 Luxembourg", "L-1234 Luxembourg", categoria::kDireccion, 1},
      {"L-2449 Luxembourg Ville Haute Centre", "L-2449 Luxembourg Ville Haute", categoria::kDireccion, 1},
      {"L-1234 ville", "L-1234", categoria::kDireccion, -1},
      {"L-1234\nLuxembourg", "L-1234", categoria::kDireccion, -1},

      {"GSM 621 123 456", "621 123 456", categoria::kTelefono, 1},
      {"appel au 691 123 456 à Luxembourg", "691 123 456", categoria::kTelefono, 1},
      // Outside the Luxembourg forms the telephone pass still judges them: a Spanish mobile
      // shape alone (weak), a number after the label "GSM".
      {"appel au 691 123 456", "691 123 456", categoria::kTelefono, 0},
      {"GSM 621 123 4567", "621 123 4567", categoria::kTelefono, 1},
      {"GSM 631 123 456", "631 123 456", categoria::kTelefono, 1},
  });
}

TEST(LuxemburgoReglas, FechaYMencionDelRegistro) {
  // The date test bounds the month and day but ignores the length of the month, so 31 February
  // passes. The rows set the edges of the year: 1850 and 2100 are in, 1849 and 2101 are out.
  for (const auto& [cifras, valida] : std::initializer_list<std::pair<std::string_view, bool>>{
           {"19830315", true}, {"19830231", true}, {"19831315", false}, {"18491231", false},
           {"18500101", true}, {"21000101", true}, {"21010101", false}, {"19830032", false}, {"19830100", false}})
    EXPECT_EQ(fecha_de_matricula_valida(cifras), valida) << cifras;

  // The position passed is that of the first capital B, so a sample must not hold another one
  // before the number.
  const auto antes_de_b = [](std::string_view texto) { return mencion_del_registro(texto, texto.find('B')); };
  EXPECT_TRUE(antes_de_b("inscrite au registre de commerce sous le numéro B 12345"));
  // "du" serves as well as "de", and a comma may stand between the phrase and the word that
  // introduces the number.
  EXPECT_TRUE(antes_de_b("inscrite au registre du commerce, numéro B 12345"));
  EXPECT_TRUE(antes_de_b("Handelsregister Nr. B 12345"));
  EXPECT_TRUE(antes_de_b("R.C.S. numéro B 12345"));
  // The word just before the number must introduce it.
  EXPECT_FALSE(antes_de_b("R.C.S. Luxembourg B 12345"));
  // Both words are present but in the wrong order, so they do not make the phrase.
  EXPECT_FALSE(antes_de_b("commerce, registre, numéro B 12345"));
  // Other words between "registre" and "de commerce" break the phrase too.
  EXPECT_FALSE(antes_de_b("registre de la ville de commerce numéro B 12345"));
  const std::string lejos = "registre de commerce " + std::string(220, 'x') + " numéro B 12345";
  // The phrase is whole and "numéro" introduces the number, but more than 220 bytes lie between
  // them: the look back is bounded.
  EXPECT_FALSE(antes_de_b(lejos));
}

// Runs the whole path from the public entry to the JSON, with three categories in one text. Only
// the numbers are replaced, the labels around them stay, and each category numbers its tags from
// 1.
TEST(LuxemburgoEnLaEntrada, MotorTaparCubreLaTvaYElMatricule) {
  prueba::en_un_hilo_nuevo([] {
    const std::string texto =
        "Société anonyme, RCS Luxembourg B123456, TVA LU15027442. Gérant: matricule 1983031512395.";
    // The length is in bytes, which exceeds the count of characters as each é takes two in UTF-8.
    // A missing result becomes "<null>", so the match below fails with a readable text.
    const std::string json = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("<null>");
    // Only the end of the JSON is matched, so the fields before "output" may change without
    // breaking this test.
    EXPECT_THAT(json, EndsWith(R"(,"output":"Société anonyme, RCS Luxembourg [LU_RCS_1], TVA [LU_VAT_1]. )"
                               R"(Gérant: matricule [LU_MATRICULE_1]."})"));
  });
}

}  // namespace
}  // namespace motor
