// British identifiers through the rule orchestrator, with the British pack on and off, and
// one national insurance number through motor_tapar.
#include "motor/nucleo/categorias.h"
#include "motor/reglas/paises/gran_bretana.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "motor/texto/plegado.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/reglas/paises/casos_de_las_reglas.h"

namespace motor {
namespace {

using ::testing::EndsWith;

constexpr uint32_t kBritanico = 0x008;

class IdentificadoresBritanicos : public CasosDeLasReglas {
 protected:
  int confianza(std::string_view texto, std::string_view valor, uint8_t categoria, uint32_t mascara = kBritanico) {
    return CasosDeLasReglas::confianza(texto, valor, categoria, mascara);
  }
};

TEST_F(IdentificadoresBritanicos, NumeroDelSeguroNacional) {
  const CasoDeTramo casos[] = {
      {"National Insurance number: AB123456C", "AB123456C", categoria::kGbNino, 2},
      {"Her NI No AB 12 34 56 C was sent", "AB 12 34 56 C", categoria::kGbNino, 2},
      // The check letter from any later word of the five, in any case; none from digits.
      {"Her NI No AB123456 C was sent", "AB123456 C", categoria::kGbNino, 2},
      {"Her NI No ab 1234 56c was sent", "ab 1234 56c", categoria::kGbNino, 2},
      // Its nine characters from five words at most: the fifth ends it, a sixth is too many.
      {"Her NI No A B 1234 56 C was sent", "A B 1234 56 C", categoria::kGbNino, 2},
      {"Her NI No A B 12 34 56 C was sent", "A B 12 34 56 C", categoria::kGbNino, -1},
      {"Her NI No AB 12 34 56 7 was sent", "AB 12 34 56", categoria::kGbNino, -1},
      // Nine letters and digits that end in a digit are none, and a word with a full stop
      // leaves the number's stretch of letters, digits and spaces.
      {"Her NI No AB 12 34 567 was sent", "AB 12 34 567", categoria::kGbNino, -1},
      {"Her NI No AB 12 34 56C was sent", "AB 12 34 56C", categoria::kGbNino, 2},
      {"Her NI No AB. 12 34 56 C was sent", "AB. 12 34 56 C", categoria::kGbNino, -1},
      // A word with a seventh digit holds more than the number's places for digits.
      {"National Insurance number: AB1234567C", "AB1234567C", categoria::kGbNino, -1},
      {"National Insurance number: AB1234567C", "AB1234567C", categoria::kIdentificador, -1},
      // A service prefix: a valid shape, but never a person's number.
      {"National Insurance number: PP123456C", "PP123456C", categoria::kGbNino, -1},
      {"National Insurance number: PP123456C", "PP123456C", categoria::kIdentificador, 2},
      // Read across hyphens it is some other code.
      {"National Insurance number: AB-123456-C", "AB-123456-C", categoria::kGbNino, -1},
      {"National Insurance number: AB-123456-C", "AB-123456-C", categoria::kIdentificador, -1},
      // A valid number without its own phrase is still an identifier.
      {"Reference AB123456C", "AB123456C", categoria::kIdentificador, 2},
      // Without any phrase the confidence is the lower one; the number's own phrase alone
      // names it without raising it.
      {"Sent AB123456C", "AB123456C", categoria::kIdentificador, 1},
      {"Sent AB123456C", "AB123456C", categoria::kGbNino, -1},
      {"NINO AB123456C", "AB123456C", categoria::kGbNino, 1},
      // The prefix rules: D is never used.
      {"Reference DA123456C", "DA123456C", categoria::kIdentificador, -1},
      // Small letters are read as capitals, and a number written whole ends where its word
      // does, whatever word follows it.
      {"National Insurance number: ab123456c", "ab123456c", categoria::kGbNino, 2},
      {"National Insurance number: AB123456C - ok", "AB123456C", categoria::kGbNino, 2},
      {"National Insurance number: AB123456C 7", "AB123456C", categoria::kGbNino, 2},
      {"Sent Ab123456d.", "Ab123456d", categoria::kIdentificador, 1},
  };
  comprobar(casos, kBritanico);
}

// The words between a reference phrase and its code are each asked of the skippable words,
// the one before the last code as well, whatever the word before the last code was.
TEST_F(IdentificadoresBritanicos, CadaPalabraEntreLaFraseYElCodigoSeLee) {
  const std::string_view texto =
      "Our ref england AB12345. Our ref englanx AB12346. Our ref england AB12347. Our ref england xy AB12348. "
      "Our ref ENGLAND AB12349. Our ref englandenglandengla AB12350. Our ref englanx AB12351. Our ref england AB12352.";
  const CasoDeTramo casos[] = {
      {texto, "AB12345", categoria::kGbReference, 1},
      {texto, "AB12346", categoria::kGbReference, -1},
      {texto, "AB12347", categoria::kGbReference, 1},
      {texto, "AB12348", categoria::kGbReference, -1},
      // A word is kept in lower case; one too long to keep is asked every time.
      {texto, "AB12349", categoria::kGbReference, 1},
      {texto, "AB12350", categoria::kGbReference, -1},
      {texto, "AB12351", categoria::kGbReference, -1},
      {texto, "AB12352", categoria::kGbReference, 1},
  };
  comprobar(casos, kBritanico);
  // With every pack the run numbers its words before this stage, and the answer for the word
  // just before a code is kept by its number: the same answers.
  comprobar(casos);
}

TEST_F(IdentificadoresBritanicos, PermisoIvaYCodigos) {
  const CasoDeTramo casos[] = {
      {"Driving licence number: MORGA657054SM9IJ", "MORGA657054SM9IJ", categoria::kGbPermisoConducir, 1},
      {"Driving licence number: MORGA655054SM9IJ", "MORGA655054SM9IJ", categoria::kGbPermisoConducir, 1},   // month 05 plus 50
      {"Driving licence number: MORGA613054SM9IJ", "MORGA613054SM9IJ", categoria::kIdentificador, 1},  // month 13
      {"Driving licence number: MORGA613054SM9IJ", "MORGA613054SM9IJ", categoria::kGbPermisoConducir, -1},
      {"VAT number GB123456789", "GB123456789", categoria::kGbNifIva, 1},
      {"VAT number GB 123 4567 89 applies", "GB 123 4567 89", categoria::kGbNifIva, 1},
      {"VAT number GB 123 4567 89 012", "GB 123 4567 89", categoria::kGbNifIva, -1},  // a branch number follows
      {"Invoice GB123456789", "GB123456789", categoria::kGbNifIva, -1},                 // no VAT phrase
      {"IHS number IHS123456789", "IHS123456789", categoria::kGbIhsRef, 1},
      {"IHS number IHS12345", "IHS12345", categoria::kGbIhsRef, -1},
      {"Claim number KB-2023-001234", "KB-2023-001234", categoria::kGbPrefixedCode, 1},
      {"Judicial review JR-2023-LON-000123", "JR-2023-LON-000123", categoria::kGbPrefixedCode, 1},
      {"Claim number ZZ-2023-001234", "ZZ-2023-001234", categoria::kGbPrefixedCode, -1},  // not a listed code
      {"Claim number 123MC456", "123MC456", categoria::kGbClaimNumber, 1},
      {"Claim number 123JK456", "123JK456", categoria::kGbClaimNumber, -1},
      {"BRP number W00000000012X", "W00000000012X", categoria::kGbPermisoResidencia, 1},
      {"BRP number A123456789012", "A123456789012", categoria::kGbPermisoResidencia, 1},
      {"BRP number B123456789012", "B123456789012", categoria::kGbPermisoResidencia, -1},  // wrong check letter
      {"Case reference C1234567890", "C1234567890", categoria::kGbCaseRef, 1},
      {"Company number 01234567", "01234567", categoria::kGbRegistroMercantil, 1},
      {"Registered in England and Wales No. 01234567", "01234567", categoria::kGbRegistroMercantil, 1},
      {"Company number SC123456", "SC123456", categoria::kGbRegistroMercantil, 1},
      {"Postcode: SW1A 1AA", "SW1A 1AA", categoria::kGbCodigoPostal, 2},
      {"Postcode: GIR 0AA", "GIR 0AA", categoria::kGbCodigoPostal, 2},
      {"Postcode: M11AE", "M11AE", categoria::kGbCodigoPostal, 2},
      // The longest word that opens one, a whole code of seven, and the shortest, an outward
      // part of two.
      {"Postcode: EC1A1BB", "EC1A1BB", categoria::kGbCodigoPostal, 2},
      {"Postcode: W1 0AX", "W1 0AX", categoria::kGbCodigoPostal, 2},
  };
  comprobar(casos, kBritanico);
}

TEST_F(IdentificadoresBritanicos, MatriculasAntesDelPaqueteIngles) {
  EXPECT_EQ(confianza("Vehicle registration AB12 CDE was seen", "AB12 CDE", categoria::kIdentificador), 1);
  EXPECT_EQ(confianza("Vehicle registration AB12CDE was seen", "AB12CDE", categoria::kIdentificador), 1);
  EXPECT_EQ(confianza("They met AB12 CDE was seen", "AB12 CDE", categoria::kIdentificador), -1);
  // A mark in either word: the two words hold no more letters and digits than the plate's.
  EXPECT_EQ(confianza("Vehicle registration AB-12 CDE was seen", "AB-12 CDE", categoria::kIdentificador), 1);
  EXPECT_EQ(confianza("Vehicle registration AB12 C-DE was seen", "AB12 C-DE", categoria::kIdentificador), 1);
}

TEST_F(IdentificadoresBritanicos, SinElPaqueteBritanicoNadaCorre) {
  const std::string_view texto =
      "National Insurance number: AB123456C, VAT number GB123456789, Postcode: SW1A 1AA, registration AB12 CDE";
  for (const Tramo& t : correr(texto, 0x001)) {
    EXPECT_NE(t.categoria, categoria::kGbNino) << describir_tramos(texto, {t});
    EXPECT_NE(t.categoria, categoria::kGbNifIva) << describir_tramos(texto, {t});
    EXPECT_NE(t.categoria, categoria::kGbCodigoPostal) << describir_tramos(texto, {t});
  }
}

TEST(IdentificadoresBritanicosSueltos, CodigoPostalYPermisoDeResidencia) {
  struct Postal {
    std::string_view texto;
    std::string_view esperado;  // empty: none
  } const casos[] = {
      {"SW1A 1AA", "SW1A 1AA"}, {"EC1A1BB", "EC1A1BB"}, {"W1 0AX", "W1 0AX"},  {"GIR 0AA", "GIR 0AA"},
      {"SW1A  1AA", ""},        {"SW1A 1A", ""},        {"1SW 1AA", ""},       {"sw1a 1aa", ""},
      {"SWAA 1AA", ""},         {"SW1A", ""},
  };
  for (const auto& c : casos) {
    const auto palabras = palabras_del_texto(c.texto);
    const auto fin = paises::codigo_postal_gb_en(c.texto, palabras, 0);
    if (c.esperado.empty()) {
      EXPECT_FALSE(fin.has_value()) << c.texto;
    } else {
      ASSERT_TRUE(fin.has_value()) << c.texto;
      EXPECT_EQ(*fin, c.esperado.size()) << c.texto;
    }
  }
  EXPECT_TRUE(paises::permiso_de_residencia_gb_valido("J987654321098"));
  EXPECT_FALSE(paises::permiso_de_residencia_gb_valido("J987654321099"));
  EXPECT_FALSE(paises::permiso_de_residencia_gb_valido("J98765432109"));   // 12 characters
  EXPECT_FALSE(paises::permiso_de_residencia_gb_valido("J98765432109S"));  // S is not in the alphabet
}

TEST(IdentificadoresBritanicosEnLaEntrada, MotorTaparCubreElNumeroDelSeguro) {
  prueba::en_un_hilo_nuevo([] {
    const std::string texto = "My National Insurance number is AB123456C, thanks";
    const std::string json = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("<null>");
    EXPECT_THAT(json, EndsWith(R"(,"output":"My National Insurance number is [GB_NINO_1], thanks"})"));
  });
}

}  // namespace
}  // namespace motor
