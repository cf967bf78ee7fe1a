// The Liechtenstein and Monaco blocks of the per-word loop through the rule orchestrator,
// their check and context tests, and both through motor_tapar.
#include "motor/nucleo/categorias.h"
#include "motor/reglas/paises/liechtenstein_y_monaco.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "motor/deteccion/orquestador.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/reglas/paises/casos_de_las_reglas.h"

namespace motor {
namespace {

using ::testing::EndsWith;

using LiechtensteinYMonaco = CasosDeLasReglas;

// ---- The check and context tests ----

TEST(PruebasDeLiechtensteinYMonaco, ControlRecursivo) {
  // The carry starts at 0 and each of the first ten digits replaces it with table[(carry + digit)
  // % 10]. For 0002123456 the three zeros keep it at 0, then it runs 4, 2, 8, 9, 6, 9, 2, and the
  // check digit is (10 - 2) % 10 = 8.
  EXPECT_TRUE(control_recursivo_de_once("00021234568"));
  // A second number with a different final carry: the ten digits leave 7, which asks for 3.
  EXPECT_TRUE(control_recursivo_de_once("12345678903"));
  // In order: a check digit one too low, one too high, a changed first digit (the carry then ends
  // at 9 and asks for 1), ten digits instead of eleven, and a last character that is no digit.
  for (const std::string_view malo : {"00021234567", "00021234569", "10021234568", "0002123456", "0002123456x"})
    EXPECT_FALSE(control_recursivo_de_once(malo)) << malo;
  // A carry that ends at 0 asks for the check digit 0, not 10.
  EXPECT_TRUE(control_recursivo_de_once("00000000110"));
  // A run of zeros never moves the carry off 0, so it passes the check; arithmetic alone does not
  // rule it out.
  EXPECT_TRUE(control_recursivo_de_once("00000000000"));
  EXPECT_FALSE(control_recursivo_de_once("00000000111"));
}

TEST(PruebasDeLiechtensteinYMonaco, CodigoYAbreviaturaDelRegistroMonegasco) {
  // The comparison is exact and takes capitals only. The caller cuts the code out of the joined
  // form as whatever lies between two leading and five trailing digits, so a partial match here
  // would let longer codes through.
  for (const std::string_view si : {"C", "P", "S", "SC"}) EXPECT_TRUE(es_codigo_rci(si)) << si;
  for (const std::string_view no : {"", "A", "CS", "SCP", "s", "sc"}) EXPECT_FALSE(es_codigo_rci(no)) << no;
  // The words come nearest first, so "rci" here is the fourth word back, the last position that
  // counts.
  const std::vector<std::string> cuarta = {"le", "au", "du", "rci"};
  const std::vector<std::string> quinta = {"le", "au", "du", "de", "rci"};
  EXPECT_TRUE(rci_entre_las_primeras(cuarta));
  EXPECT_FALSE(rci_entre_las_primeras(quinta));
  // The window is cut to the smaller of four and the number of words, so a candidate that opens
  // the text reads nothing and gets false.
  EXPECT_FALSE(rci_entre_las_primeras({}));
}

TEST(PruebasDeLiechtensteinYMonaco, SenalesDeLiechtenstein) {
  // The prefix is searched for as plain text, anywhere in it and before any word is looked at.
  EXPECT_TRUE(senales_de_liechtenstein("Tel. +423 235 12 34"));
  EXPECT_TRUE(senales_de_liechtenstein("Tel. 00423 235 12 34"));
  EXPECT_TRUE(senales_de_liechtenstein("Wohnhaft in Vaduz seit 2010"));
  // The two-byte letter makes this word 10 characters but 11 bytes, so the quick test on its first
  // two bytes and length is skipped and the word is folded before the lookup.
  EXPECT_TRUE(senales_de_liechtenstein("das F\xC3\xBCrstentum hat"));
  EXPECT_FALSE(senales_de_liechtenstein("Wohnhaft in Wien seit 2010"));
  // "+43 235" contains neither prefix, and no word here reaches the four characters a name needs.
  EXPECT_FALSE(senales_de_liechtenstein("Tel. +43 235 12 34"));
}

// ---- Liechtenstein ----

TEST_F(LiechtensteinYMonaco, NumerosDeLiechtenstein) {
  // Each row gives a text, the candidate in it, the category and the confidence; the rules push
  // only 1 or 2, so -1 marks a candidate that must not be found. After "FL-" a register number has
  // 14 characters grouped or 12 plain; the two malformed rows have 13. A five-digit word is tried
  // both as a person number and as a five-digit number, and the word before it decides.
  comprobar({
      // The register number stands on its own shape: the check only sets the confidence.
      {"Firma FL-0002.123.456-8 in Vaduz", "FL-0002.123.456-8", categoria::kLiRegistroMercantil, 2},
      {"Firma FL-0002.123.456-7 in Vaduz", "FL-0002.123.456-7", categoria::kLiRegistroMercantil, 1},
      {"Firma FL-0002123456-8 eingetragen", "FL-0002123456-8", categoria::kLiRegistroMercantil, 2},
      {"Firma LIFL.FL-0002.123.456-8 eingetragen", "LIFL.FL-0002.123.456-8", categoria::kLiRegistroMercantil, 2},
      {"Firma FL-0002.123.4568 eingetragen", "FL-0002.123.4568", categoria::kLiRegistroMercantil, -1},
      {"Firma FL-002.123.456-8 eingetragen", "FL-002.123.456-8", categoria::kLiRegistroMercantil, -1},
      // Person number: a strong word alone, a weak word only where the text points to
      // the country, and never a Swiss social-security number on a weak word.
      {"PEID 123456789 erfasst", "123456789", categoria::kLiPeid, 2},
      {"Nr. 123456789 erfasst", "123456789", categoria::kLiPeid, -1},
      {"Nr. 123456789 erfasst, Vaduz", "123456789", categoria::kLiPeid, 2},
      {"Tel. +423 000 00 00, Nr. 123456789", "123456789", categoria::kLiPeid, 2},
      {"Nr. 756123456 erfasst, Vaduz", "756123456", categoria::kLiPeid, -1},
      // A weak word after the text's answer is known, either way, and a strong one.
      {"Nr. 123456789 und Nr. 987654321 erfasst", "987654321", categoria::kLiPeid, -1},
      {"Nr. 123456789 und Nr. 987654321 erfasst, Vaduz", "987654321", categoria::kLiPeid, 2},
      {"Nr. 123456789 und PEID 987654321 erfasst", "987654321", categoria::kLiPeid, 2},
      {"PEID 023456789 erfasst", "023456789", categoria::kLiPeid, -1},
      {"PEID\n123456789 erfasst", "123456789", categoria::kLiPeid, -1},
      {"AHV-Nr. 12345 erfasst", "12345", categoria::kLiAhv, 2},
      {"MWST-Nr. 54321 erfasst", "54321", categoria::kLiAhv, 2},
      {"Kunde 12345 erfasst", "12345", categoria::kLiAhv, -1},
      {"Steuernummer\n12345", "12345", categoria::kLiAhv, -1},  // the word on the line above does not count
  });
}

TEST_F(LiechtensteinYMonaco, MatriculasTelefonosYCodigosPostales) {
  // A plate has one to five digits without a leading zero, and takes in a "U" or "Z" one space
  // later. Its context word may stand up to three words back, but on the same line. A telephone
  // number is dropped when another group of digits follows it or precedes it, unless the one
  // before is "00423", which joins the span and raises the confidence from 1 to 2. Postcodes are
  // compared as strings, which orders them correctly because both sides have four digits.
  comprobar({
      {"Kennzeichen FL 12345 gemeldet", "FL 12345", categoria::kLiMatricula, 2},
      {"Kennzeichen FL\xC2\xB7" "12345 U gemeldet", "FL\xC2\xB7" "12345 U", categoria::kLiMatricula, 2},
      {"Kontrollschild: FL-1234 Z gemeldet", "FL-1234 Z", categoria::kLiMatricula, 2},
      {"das Auto mit FL.777 gemeldet", "FL.777", categoria::kLiMatricula, -1},
      {"Kennzeichen FL 01234 gemeldet", "FL 01234", categoria::kLiMatricula, -1},
      {"Kennzeichen FL 123456 gemeldet", "FL 123456", categoria::kLiMatricula, -1},
      {"Kennzeichen\nFL 12345 gemeldet", "FL 12345", categoria::kLiMatricula, -1},
      {"Anruf 00423 235 12 34 heute", "00423 235 12 34", categoria::kTelefono, 2},
      {"Anruf 00424 235 12 34 heute", "235 12 34", categoria::kTelefono, -1},
      {"Telefon 235 12 34 heute", "235 12 34", categoria::kTelefono, 1},
      {"Telefon 235 12 34 56 heute", "235 12 34", categoria::kTelefono, -1},
      {"Telefon 435 12 34 heute", "435 12 34", categoria::kTelefono, -1},
      {"Hallo 235 12 34 heute", "235 12 34", categoria::kTelefono, -1},
      {"Adresse: Aeulestrasse 5, 9490 Vaduz", "9490 Vaduz", categoria::kDireccion, 1},
      {"Adresse: Landstrasse 1, FL-9494 Schaan", "FL-9494 Schaan", categoria::kDireccion, 1},
      {"Adresse: Dorfstrasse 1, 9487 Gamprin-Bendern", "9487 Gamprin-Bendern", categoria::kDireccion, 1},
      {"Adresse: Hauptstrasse 1, 9499 Vaduz", "9499 Vaduz", categoria::kDireccion, -1},
      {"Adresse: Hauptstrasse 1, 9490 gesendet", "9490 gesendet", categoria::kDireccion, -1},
  });
}

TEST_F(LiechtensteinYMonaco, LiechtensteinSoloConElPaqueteAleman) {
  // Both rows are found with confidence 2 and 1 in the tests above, so only the cleared German bit
  // can account for their absence here.
  comprobar({{"Firma FL-0002.123.456-8 in Vaduz", "FL-0002.123.456-8", categoria::kLiRegistroMercantil, -1},
             {"Adresse: Aeulestrasse 5, 9490 Vaduz", "9490 Vaduz", categoria::kDireccion, -1}},
            kTodosLosPaquetes & ~uint32_t{kPaqueteAleman});
}

// ---- Monaco ----

TEST_F(LiechtensteinYMonaco, RegistroYNumeroEstadistico) {
  // In "RCI sous le n" the abbreviation is the fourth word back and still counts. Without it, or
  // both words of the register's name, a text that points to Monaco gives confidence 1. "NIS" must
  // be in capitals among the three nearest words; "NIS du code: le" puts it fourth.
  comprobar({
      {"Soci\xC3\xA9t\xC3\xA9 inscrite au RCI 12 S 34567 depuis", "12 S 34567", categoria::kMcRci, 2},
      {"inscrite au RCI sous le 12S34567", "12S34567", categoria::kMcRci, 2},
      {"inscrite au RCI sous le n 12SC34567", "12SC34567", categoria::kMcRci, 2},
      {"R\xC3\xA9pertoire du Commerce et de l'Industrie : 12 P 34567", "12 P 34567", categoria::kMcRci, 2},
      {"inscrite sous le 12 S 34567 depuis", "12 S 34567", categoria::kMcRci, -1},
      {"inscrite \xC3\xA0 Monte-Carlo sous le 12 S 34567", "12 S 34567", categoria::kMcRci, 1},
      {"inscrite au RCI sous le 12 A 34567", "12 A 34567", categoria::kMcRci, -1},
      {"RCI a b c d 12 S 34567", "12 S 34567", categoria::kMcRci, -1},  // "RCI" is the fifth word back
      {"NIS 1234A56789 attribu\xC3\xA9", "1234A56789", categoria::kMcNis, 2},
      {"NIS : le 1234A56789", "1234A56789", categoria::kMcNis, 2},
      {"NIS du code: le 1234A56789", "1234A56789", categoria::kMcNis, -1},
      {"Num\xC3\xA9ro d'identification statistique 1234A56789", "1234A56789", categoria::kMcNis, 2},
      {"nis 1234A56789 attribu\xC3\xA9", "1234A56789", categoria::kMcNis, -1},
  });
}

TEST_F(LiechtensteinYMonaco, MatriculasYTelefonosDeMonaco) {
  // With "MC" the plate needs only a context word; without it the text must point to Monaco too.
  // "E" is not among the plate letters. A telephone number starts with 6 or 9; after the prefix
  // either will do, and the span then starts at the prefix or its bracket. After a context word
  // alone only 9 counts, hence the row with 63.
  comprobar({
      {"Plaque MC B123 vue", "MC B123", categoria::kMcMatricula, 2},
      {"Plaque MC-123B vue", "MC-123B", categoria::kMcMatricula, 2},
      {"Voiture immatricul\xC3\xA9" "e MC 1234 vue", "MC 1234", categoria::kMcMatricula, 2},
      {"Plaque B123 vue", "B123", categoria::kMcMatricula, -1},
      {"Plaque B123 vue \xC3\xA0 Monaco", "B123", categoria::kMcMatricula, 2},
      {"Plaque 1234 vue \xC3\xA0 Monaco", "1234", categoria::kMcMatricula, 2},
      {"Plaque vue le 1234 \xC3\xA0 Monaco", "1234", categoria::kMcMatricula, -1},  // only the nearest word counts
      {"Plaque MC E123 vue", "MC E123", categoria::kMcMatricula, -1},
      {"Vu MC B123 partir", "MC B123", categoria::kMcMatricula, -1},
      // A Spanish plate in a text that mentions Monaco keeps its digits.
      {"Matr\xC3\xAD" "cula 1234 BCD vista en Monaco", "1234", categoria::kMcMatricula, -1},
      {"Appelez le (+377) 93 15 26 00 demain", "(+377) 93 15 26 00", categoria::kTelefono, 2},
      {"Appelez le +377 93 15 26 00 demain", "+377 93 15 26 00", categoria::kTelefono, 2},
      {"Appelez le 00 377 93.15.26.00 demain", "00 377 93.15.26.00", categoria::kTelefono, 2},
      {"T\xC3\xA9l\xC3\xA9phone 93 15 26 00", "93 15 26 00", categoria::kTelefono, 1},
      {"Appelez le 93 15 26 00", "93 15 26 00", categoria::kTelefono, -1},
      {"T\xC3\xA9l\xC3\xA9phone 63 15 26 00", "63 15 26 00", categoria::kTelefono, -1},
      {"T\xC3\xA9l\xC3\xA9phone 93 15 26 00 11", "93 15 26 00", categoria::kTelefono, -1},
      {"(+377) 83 15 26 00", "(+377) 83 15 26 00", categoria::kTelefono, -1},
  });
}

TEST_F(LiechtensteinYMonaco, MonacoSoloConElPaqueteFrances) {
  // The same two texts give confidence 2 above, with every package on.
  comprobar({{"Appelez le (+377) 93 15 26 00 demain", "(+377) 93 15 26 00", categoria::kTelefono, -1},
             {"Soci\xC3\xA9t\xC3\xA9 inscrite au RCI 12 S 34567 depuis", "12 S 34567", categoria::kMcRci, -1}},
            kTodosLosPaquetes & ~uint32_t{kPaqueteFrances});
}

// ---- Through the entry point ----

TEST(LiechtensteinYMonacoEnLaEntrada, MotorTaparCubreRegistroYTelefono) {
  prueba::en_un_hilo_nuevo([] {
    const std::string texto =
        "Die Firma FL-0002.123.456-8 in Vaduz; le bureau de Monaco: (+377) 93 15 26 00, merci.";
    // A null result becomes the text "<null>", so a failure shows up as a readable mismatch below.
    const std::string json = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("<null>");
    // Only the end of the JSON is compared, so the fields before "output" are free to vary. The
    // telephone label replaces the bracketed prefix as well, and is numbered 1 although it is the
    // second span, since each label has its own count.
    EXPECT_THAT(json,
                EndsWith(R"(,"output":"Die Firma [LI_REGISTER_1] in Vaduz; le bureau de Monaco: [PHONE_1], merci."})"));
  });
}

}  // namespace
}  // namespace motor
