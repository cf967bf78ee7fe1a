// The Austrian block of the per-word loop through the rule orchestrator; and one text
// through motor_tapar.
#include "motor/reglas/paises/austria.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/paises/casos_de_las_reglas.h"

namespace motor {
namespace {

using ::testing::EndsWith;

// These call the three check-digit functions directly, on bare digits without context, so a
// failure here points at the arithmetic and not at the keyword or gap rules the block tests
// exercise.
TEST(ComprobacionesAustriacas, CifrasDeControl) {
  // The first three digits weigh 1·3 + 2·7 + 3·9 = 44 and the date 010180 adds 8 + 2 + 8 = 18; 62
  // mod 11 is 7, the fourth digit.
  EXPECT_TRUE(paises::svnr_austriaco_valido("1237010180"));
  // The date's 18 alone leaves 7, so leading zeros pass the arithmetic; refusing such a number
  // outside its column is the block's rule, tested below.
  EXPECT_TRUE(paises::svnr_austriaco_valido("0007010180"));
  EXPECT_FALSE(paises::svnr_austriaco_valido("1236010180"));
  // The last digit weighs 6, so the sum becomes 68 and the remainder 2 instead of 7: a change in
  // the date breaks the check as well.
  EXPECT_FALSE(paises::svnr_austriaco_valido("1237010181"));
  // A weighted remainder of 10 fits no check digit.
  for (char d = '0'; d <= '9'; ++d) EXPECT_FALSE(paises::svnr_austriaco_valido(std::string("004") + d + "010180"));

  // Doubling every second digit and adding the digits of each product gives 1+4+3+8+5+3+7 = 31;
  // (106 − 31) mod 10 is 5, the last digit.
  EXPECT_TRUE(paises::uid_austriaco_valido("12345675"));
  EXPECT_FALSE(paises::uid_austriaco_valido("12345678"));
  // Seven digits are refused for their length.
  EXPECT_FALSE(paises::uid_austriaco_valido("1234567"));

  // The same doubling over eight digits gives 1+4+3+8+5+3+7+7 = 38, and 2 is what brings it to the
  // next ten.
  EXPECT_TRUE(paises::numero_fiscal_austriaco_valido("123456782"));
  EXPECT_FALSE(paises::numero_fiscal_austriaco_valido("123456789"));
}

// With a keyword a failed check digit only lowers the confidence to 1, but a bad date, a sign
// stuck to the front, a double space or a further digit group leaves no match. The rows for day 32
// and month 13 fail the check digit too, which alone would still give 1, so their -1 shows that
// the date decides.
TEST(BloqueAustriaco, NumeroDeLaSeguridadSocial) {
  // Each row holds the text, the fragment expected in it, the category and the confidence, with -1
  // where that fragment must not be marked.
  comprobar_en_la_cadena({
      {"SVNR: 1237 010180", "1237 010180", categoria::kAtSvnr, 2},
      {"SVNR: 1237010180", "1237010180", categoria::kAtSvnr, 2},
      {"(SVNR) 1237010180", "1237010180", categoria::kAtSvnr, 2},  // signs before the keyword
      {"SVNR 12, 1237010180", "1237010180", categoria::kAtSvnr, 2},  // a number between
      {"SVNR: 1236010180", "1236010180", categoria::kAtSvnr, 1},
      {"SVNR: 0040010180", "0040010180", categoria::kAtSvnr, 1},  // remainder 10: the keyword still gives 1
      {"SVNR: +1237010180", "1237010180", categoria::kAtSvnr, -1},
      {"SVNR: 1237  010180", "1237  010180", categoria::kAtSvnr, -1},
      {"SVNR: 1237320180", "1237320180", categoria::kAtSvnr, -1},  // day 32
      {"SVNR: 1237011380", "1237011380", categoria::kAtSvnr, -1},  // month 13
      {"SVNR: 1237 010180 12", "1237 010180", categoria::kAtSvnr, -1},
      // Without a keyword: a valid number needs the Austria signals, and one beginning
      // with 0 needs its column header even then.
      {"Wien 1237010180", "1237010180", categoria::kAtSvnr, 1},
      {"Nummer 1237010180", "1237010180", categoria::kAtSvnr, -1},
      {"Wien 0007010180", "0007010180", categoria::kAtSvnr, -1},
      {"Name;SVNR\nMax;0007010180\n", "0007010180", categoria::kAtSvnr, 2},
      {"Name;SVNR\nMax;0007010181\n", "0007010181", categoria::kAtSvnr, 1},
      // Each table is read under its own header: the second one's is no keyword.
      {"Name;SVNR\nMax;0007010181\n\nName;Notiz\nEva;0007010180\n", "0007010181", categoria::kAtSvnr, 1},
      {"Name;SVNR\nMax;0007010181\n\nName;Notiz\nEva;0007010180\n", "0007010180", categoria::kAtSvnr, -1},
  });
}

// A VAT number with a wrong check digit needs a keyword such as UID to keep confidence 1; the
// prefix alone does not save it. The last two rows fix the tax number's window at four words:
// "StNr." is found as the fourth word back and missed as the fifth.
TEST(BloqueAustriaco, IvaRegistroYNumeroFiscal) {
  comprobar_en_la_cadena({
      {"Rechnung ATU12345675", "ATU12345675", categoria::kAtNifIva, 2},
      {"Rechnung ATU 1234 5675", "ATU 1234 5675", categoria::kAtNifIva, 2},
      {"Rechnung AT U12345675", "AT U12345675", categoria::kAtNifIva, 2},
      {"Rechnung ATU 1234 5678", "ATU 1234 5678", categoria::kAtNifIva, -1},
      {"UID: ATU 1234 5678", "ATU 1234 5678", categoria::kAtNifIva, 1},
      {"Rechnung ATU 1234 56789", "ATU 1234 56789", categoria::kAtNifIva, -1},
      {"Firma FN123456a", "FN123456a", categoria::kAtFirmenbuch, 2},
      {"Firma FN123456 a", "FN123456 a", categoria::kAtFirmenbuch, 2},
      {"Firma 123456a", "123456a", categoria::kAtFirmenbuch, -1},
      {"Firma FN 123456a", "123456a", categoria::kAtFirmenbuch, 2},
      {"Firmenbuchnummer: 123456 a", "123456 a", categoria::kAtFirmenbuch, 2},
      {"Steuernummer 12-345/6782", "12-345/6782", categoria::kAtNumeroFiscal, 2},
      {"Steuernummer 12-345/6789", "12-345/6789", categoria::kAtNumeroFiscal, 1},
      {"Nummer 12-345/6782", "12-345/6782", categoria::kAtNumeroFiscal, -1},
      {"StNr. 123456782", "123456782", categoria::kAtNumeroFiscal, 2},
      // Words of digits alone before the number are passed over up to the window's end.
      {"StNr. 11 22 33 123456782", "123456782", categoria::kAtNumeroFiscal, 2},
      {"StNr. 10 11 22 33 123456782", "123456782", categoria::kAtNumeroFiscal, -1},
  });
}

// "KG" is also a company form, so "Firma KG 01234" must stay unmarked until an "EZ" number on the
// same line or a word such as "Grundbuch" settles it. For plates, "W-ABC 123" shows that
// "Kennzeichen" alone does not carry a plate of chosen letters, while adding "Wien" does.
TEST(BloqueAustriaco, KennzeichenYGrundbuch) {
  comprobar_en_la_cadena({
      {"Kennzeichen W 12345 A", "W 12345 A", categoria::kAtMatricula, 2},
      {"Kennzeichen W-12345 AB", "W-12345 AB", categoria::kAtMatricula, 2},
      {"Kennzeichen BP-12345", "BP-12345", categoria::kAtMatricula, 2},
      {"Kennzeichen W 12345 Q", "W 12345 Q", categoria::kAtMatricula, -1},
      {"Kennzeichen W 01234 A", "W 01234 A", categoria::kAtMatricula, -1},
      {"Kennzeichen XX 12345 A", "XX 12345 A", categoria::kAtMatricula, -1},
      {"Termin W 12345 A", "W 12345 A", categoria::kAtMatricula, -1},
      {"Kennzeichen W-ABC 123", "W-ABC 123", categoria::kAtMatricula, -1},
      {"Kennzeichen in Wien W-ABC 123", "W-ABC 123", categoria::kAtMatricula, 2},
      {"KG 01234 EZ 567", "KG 01234 EZ 567", categoria::kAtRegistroPropiedad, 2},
      {"KG 01234 Innere Stadt, EZ 567", "KG 01234 Innere Stadt, EZ 567", categoria::kAtRegistroPropiedad, 2},
      {"EZ 567 KG 01234", "EZ 567 KG 01234", categoria::kAtRegistroPropiedad, 2},
      {"Katastralgemeinde 01234", "Katastralgemeinde 01234", categoria::kAtRegistroPropiedad, 2},
      {"Firma KG 01234", "KG 01234", categoria::kAtRegistroPropiedad, -1},
      {"Grundbuch KG 01234", "KG 01234", categoria::kAtRegistroPropiedad, 2},
      {"KG 01234\nEZ 567", "KG 01234\nEZ 567", categoria::kAtRegistroPropiedad, -1},
  });
}

// A country prefix lets a postcode stand without a street, whereas a bare one needs both the
// street before it and a known locality. The document number's window is three words, one shorter
// than the tax number's. The street literals are split after \x9F because the "e" that follows
// would otherwise be read as part of the hex escape.
TEST(BloqueAustriaco, CodigoPostalNumerosYExpedientes) {
  comprobar_en_la_cadena({
      {"A-1010 Wien", "A-1010 Wien", categoria::kDireccion, 1},
      {"AT-8010 Graz Innere Stadt", "AT-8010 Graz Innere Stadt", categoria::kDireccion, 1},
      {"Hauptstra\xC3\x9F" "e 1, 1010 Wien", "1010 Wien", categoria::kDireccion, 1},
      {"Hauptstra\xC3\x9F" "e 1, 1234 Musterdorf", "1234 Musterdorf", categoria::kDireccion, -1},
      {"Termin 1010 Wien", "1010 Wien", categoria::kDireccion, -1},
      {"A-0100 Wien", "A-0100 Wien", categoria::kDireccion, -1},
      {"Reisepass P12345678", "P12345678", categoria::kIdentificador, 2},
      {"Ausweisnummer 12345678", "12345678", categoria::kIdentificador, 2},
      {"Ausweisnummer 11 22 12345678", "12345678", categoria::kIdentificador, 2},
      {"Ausweisnummer 10 11 22 12345678", "12345678", categoria::kIdentificador, -1},
      {"GZ 3 Ob 123/45a", "3 Ob 123/45a", categoria::kIdentificador, 2},
      {"Beschluss 3 Ob 123/45a", "3 Ob 123/45a", categoria::kIdentificador, 1},
      {"Beschluss 3 Xy 123/45a", "3 Xy 123/45a", categoria::kIdentificador, -1},
  });
}

// The same text is asked twice, so only the choice of rule packs can explain the different
// answers.
TEST(BloqueAustriaco, SoloConElPaqueteAleman) {
  const std::string_view texto = "KG 01234 EZ 567";
  EXPECT_EQ(confianza_en_la_cadena(texto, texto, categoria::kAtRegistroPropiedad, kPaqueteAleman), 2);
  // The complement clears the German pack from the full set and keeps the others on, which shows
  // that none of them runs this block.
  EXPECT_EQ(confianza_en_la_cadena(texto, texto, categoria::kAtRegistroPropiedad, kTodosLosPaquetes & ~uint32_t{kPaqueteAleman}), -1);
}

TEST(BloqueAustriacoEnLaEntrada, MotorTaparCubreElGrundbuch) {
  prueba::en_un_hilo_nuevo([] {
    const std::string texto = "Liegenschaft KG 01234 EZ 567 in Wien";
    // The length is passed in bytes, and a null answer becomes a readable text that fails the
    // match below.
    const std::string json = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("<null>");
    // Only the tail of the JSON is compared, so the fields before the output may change freely.
    // The community and deposit numbers must fall under one label, not two, with the words around
    // them kept.
    EXPECT_THAT(json, EndsWith(R"(,"output":"Liegenschaft [AT_LAND_REGISTER_1] in Wien"})"));
  });
}

}  // namespace
}  // namespace motor
