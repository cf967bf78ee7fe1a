// The Canadian checks of the per-word loop through the rule orchestrator, their check
// digits, and a text through motor_tapar.
#include "motor/reglas/paises/canada.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/paises/casos_de_las_reglas.h"

namespace motor {
namespace {

using ::testing::EndsWith;

// Each row goes straight to canadienses_de_la_palabra and gives a text, the span to look for, its
// category and its confidence. These checks push only 1 or 2, so -1 marks a text where the span
// must not be reported.
void comprobar(std::initializer_list<CasoDeTramo> casos) { comprobar_un_reconocedor(canadienses_de_la_palabra, casos); }

TEST(CanadaPorPalabra, SeguroSocial) {
  // A SIN or NAS word, or a pair such as "social insurance", must stand within the five words
  // before on the same line. With it, 046598728 has the Luhn sum 50 and gets 2, while 046598729
  // gives 51 and gets 1. 812345676 passes Luhn too, yet its leading 8 holds it at 1. With only a
  // Canadian signal such as Toronto, the digits must be grouped, pass Luhn and not begin with 8. A
  // plus sign or a neighbouring number turns the candidate away even after SIN.
  comprobar({
      {"SIN 046 598 728", "046 598 728", categoria::kCaSin, 2},
      {"SIN: 046-598-728", "046-598-728", categoria::kCaSin, 2},
      {"SIN 046598728", "046598728", categoria::kCaSin, 2},
      {"Social Insurance Number 046 598 728", "046 598 728", categoria::kCaSin, 2},
      {"numéro d'assurance sociale 046 598 728", "046 598 728", categoria::kCaSin, 2},
      {"No d'ass. sociale 046 598 728", "046 598 728", categoria::kCaSin, 2},
      {"NAS 046 598 728", "046 598 728", categoria::kCaSin, 2},
      {"SIN 046 598 729", "046 598 729", categoria::kCaSin, 1},
      {"SIN 812 345 676", "812 345 676", categoria::kCaSin, 1},  // temporary residents' series
      {"sin 046 598 728", "046 598 728", categoria::kCaSin, -1},  // the Spanish word, in lower case
      {"Toronto, 046 598 728", "046 598 728", categoria::kCaSin, 1},
      {"Toronto, 046598728", "046598728", categoria::kCaSin, -1},
      {"Lisboa, 046 598 728", "046 598 728", categoria::kCaSin, -1},
      {"Toronto, 812 345 676", "812 345 676", categoria::kCaSin, -1},
      {"SIN +046 598 728", "046 598 728", categoria::kCaSin, -1},
      {"SIN 046 598 728 123", "046 598 728", categoria::kCaSin, -1},
      {"SIN 12 046598728", "046598728", categoria::kCaSin, -1},
      {"SIN\n046 598 728", "046 598 728", categoria::kCaSin, -1},
  });
}

TEST(CanadaPorPalabra, NumeroDeEmpresa) {
  // A program account needs no words before it, hence the neutral "Invoice". Nine digits are
  // graded by Luhn: 123456782 sums to 40 and gets 2, 123456783 gets 1. TQ takes ten digits, with
  // no checksum and a fixed 1. Nine digits before TQ match the form but push nothing, and the
  // method returns without trying them as a bare number. XX is no program code, so that row does
  // fall through to the bare number, which fails for want of BN, NE or a business-number pair.
  comprobar({
      {"Invoice 123456782 RT 0001", "123456782 RT 0001", categoria::kCaBn, 2},
      {"Invoice 123456782RT0001", "123456782RT0001", categoria::kCaBn, 2},
      {"Invoice 123456782-RT0001", "123456782-RT0001", categoria::kCaBn, 2},
      {"Invoice 123456782 - RC0002", "123456782 - RC0002", categoria::kCaBn, 2},
      {"Invoice 123456783 RT 0001", "123456783 RT 0001", categoria::kCaBn, 1},
      {"Invoice 1234567890 TQ 0001", "1234567890 TQ 0001", categoria::kCaBn, 1},
      {"Invoice 1234567890-TQ0001", "1234567890-TQ0001", categoria::kCaBn, 1},
      {"Invoice 123456782 TQ 0001", "123456782 TQ 0001", categoria::kCaBn, -1},
      {"Invoice 123456782 XX 0001", "123456782", categoria::kCaBn, -1},
      {"BN 123456782", "123456782", categoria::kCaBn, 2},
      {"Business Number: 123456783", "123456783", categoria::kCaBn, 1},
      {"numéro d'entreprise 123456782", "123456782", categoria::kCaBn, 2},
      {"Invoice 123456782", "123456782", categoria::kCaBn, -1},
  });
}

TEST(CanadaPorPalabra, TarjetaSanitaria) {
  // Quebec's month is digits 3-4 and its day digits 5-6, so 55120199 reads month 12, day 01, and
  // 80131599 fails on month 13. Health words before a bad date still give 1; without them a valid
  // date and a Canadian signal are both needed. For ten digits, 9123456780 passes the weighted
  // check but its Luhn sum is 47, while 9123456783 reaches 50; that is why adding AB swaps which
  // of them gets 2. Without health words, a valid number also needs a version code or a leading 9,
  // which 1234567897 lacks.
  comprobar({
      // Quebec: four letters and eight digits whose month digits must read a month.
      {"RAMQ ABCD 1234 5678", "ABCD 1234 5678", categoria::kCaTarjetaSanitaria, 1},  // month 34
      {"RAMQ ABCD 5512 0199", "ABCD 5512 0199", categoria::kCaTarjetaSanitaria, 2},
      {"carte santé ABCD 8012 1599", "ABCD 8012 1599", categoria::kCaTarjetaSanitaria, 2},
      {"carte santé ABCD 8013 1599", "ABCD 8013 1599", categoria::kCaTarjetaSanitaria, 1},
      {"carte santé ABCD80121599", "ABCD80121599", categoria::kCaTarjetaSanitaria, 2},
      {"Québec ABCD 80121599", "ABCD 80121599", categoria::kCaTarjetaSanitaria, 1},
      {"Madrid ABCD 80121599", "ABCD 80121599", categoria::kCaTarjetaSanitaria, -1},
      // Ontario and British Columbia: ten digits, Luhn, or the weighted check after a 9.
      {"OHIP 1234567897", "1234567897", categoria::kCaTarjetaSanitaria, 2},
      {"OHIP 1234567898", "1234567898", categoria::kCaTarjetaSanitaria, 1},
      {"OHIP 1234-567-897-AB", "1234-567-897-AB", categoria::kCaTarjetaSanitaria, 2},
      {"OHIP 1234 567 897 AB", "1234 567 897 AB", categoria::kCaTarjetaSanitaria, 2},
      {"PHN 9123456780", "9123456780", categoria::kCaTarjetaSanitaria, 2},
      {"PHN 9123456781", "9123456781", categoria::kCaTarjetaSanitaria, 1},
      // With a version code, a number that begins with 9 is judged by the Luhn check.
      {"PHN 9123456783 AB", "9123456783 AB", categoria::kCaTarjetaSanitaria, 2},
      {"PHN 9123456780 AB", "9123456780 AB", categoria::kCaTarjetaSanitaria, 1},
      {"health card 1234567897 AB", "1234567897 AB", categoria::kCaTarjetaSanitaria, 2},
      {"health 1234567897", "1234567897", categoria::kCaTarjetaSanitaria, -1},
      {"Vancouver 9123456780", "9123456780", categoria::kCaTarjetaSanitaria, 1},
      {"Vancouver 1234567897", "1234567897", categoria::kCaTarjetaSanitaria, -1},
  });
}

TEST(CanadaPorPalabra, CodigoPostal) {
  // The shape alone is never enough: "Avenue K1A 0B1" is dropped, but a later "in Ottawa" rescues
  // it because the Canadian signal covers the whole text. Confidence is 1 at best, as a postcode
  // has no check digit. D1A and K1O fail on letters the code excludes, and lower case fails at the
  // first letter.
  comprobar({
      {"Ottawa ON K1A 0B1", "K1A 0B1", categoria::kDireccion, 1},
      {"Ottawa (Ontario) K1A 0B1", "K1A 0B1", categoria::kDireccion, 1},
      {"Postal code: K1A0B1", "K1A0B1", categoria::kDireccion, 1},
      {"code postal H3Z-2Y7", "H3Z-2Y7", categoria::kDireccion, 1},
      {"Ottawa ON D1A 0B1", "D1A 0B1", categoria::kDireccion, -1},
      {"Ottawa ON K1O 0B1", "K1O 0B1", categoria::kDireccion, -1},
      {"Ottawa ON k1a 0b1", "k1a 0b1", categoria::kDireccion, -1},
      {"Avenue K1A 0B1 in Ottawa", "K1A 0B1", categoria::kDireccion, 1},
      {"Avenue K1A 0B1", "K1A 0B1", categoria::kDireccion, -1},
  });
}

// On the built-in tables: in its slot, and only with the English or the French pack.
TEST(CanadaPorPalabra, EnSuPuestoDelBucle) {
  EXPECT_EQ(confianza_sobre_la_cadena("SIN 046 598 728", "046 598 728", categoria::kCaSin, kTodosLosPaquetes), 2);
  EXPECT_EQ(confianza_sobre_la_cadena("Ottawa ON K1A 0B1", "K1A 0B1", categoria::kDireccion, kTodosLosPaquetes), 1);
  EXPECT_EQ(confianza_sobre_la_cadena("SIN 046 598 728", "046 598 728", categoria::kCaSin, kPaqueteFrances), 2);
  // Text and number are the same as in the French case above, so the pack alone makes the
  // difference.
  EXPECT_EQ(confianza_sobre_la_cadena("SIN 046 598 728", "046 598 728", categoria::kCaSin, kPaqueteEspanol), -1);
}

TEST(ComprobacionesDeCanada, CifrasDeControl) {
  EXPECT_TRUE(luhn_valido("046598728"));
  EXPECT_FALSE(luhn_valido("046598729"));
  // The swap moves the Luhn sum from 50 to 47.
  EXPECT_FALSE(luhn_valido("046598782"));  // two digits swapped
  EXPECT_FALSE(luhn_valido(""));
  EXPECT_FALSE(luhn_valido("04659872a"));
  // The weighted sum is 2+8+24+20+50+54+49+24 = 231, which leaves 0 modulo 11, so the check digit
  // is 0 through the outer modulo rather than 11.
  EXPECT_TRUE(control_sanitario_de_nueve("9123456780"));
  // Here the sum is 201, remainder 3, and 11 - 3 gives the final 8.
  EXPECT_TRUE(control_sanitario_de_nueve("9876543218"));
  EXPECT_FALSE(control_sanitario_de_nueve("9876543217"));
  // Digits 2-9 and the check digit match the passing 9123456780, so only the leading 8 rejects it.
  EXPECT_FALSE(control_sanitario_de_nueve("8123456780"));
  // A weighted remainder of 1 never passes, whatever the last digit.
  for (char d = '0'; d <= '9'; ++d) EXPECT_FALSE(control_sanitario_de_nueve(std::string("900000004") + d));
}

TEST(ComprobacionesDeCanada, FuerzaDelContextoSanitario) {
  const auto fuerza = [](std::string_view texto) {
    const std::vector<TramoDePalabra> ps = palabras_del_texto(texto);
    // The last word is the candidate and is not read as context. A text without words would wrap
    // this index, so each sample ends in "1".
    return fuerza_del_contexto_sanitario(texto, ps, ps.size() - 1);
  };
  EXPECT_EQ(fuerza("carte santé 1"), 2);
  EXPECT_EQ(fuerza("Assurance maladie 1"), 2);
  EXPECT_EQ(fuerza("NAM 1"), 2);
  // NAM is compared as written, unlike "Assurance maladie" above, which matches whatever its
  // capitals.
  EXPECT_EQ(fuerza("nam 1"), 0);
  EXPECT_EQ(fuerza("health card no 1"), 1);
  // "health" counts only in a pair with card, number or no.
  EXPECT_EQ(fuerza("health 1"), 0);
  EXPECT_EQ(fuerza("carte santé\n1"), 0);
}

// The block picks its checks by each word's shape when the run has the shapes: every
// form it takes, and the words next to them, give what they give without the shapes.
TEST(CanadaPorPalabra, LasFormasEligenLasMismasComprobaciones) {
  const std::vector<std::string> con_formas = comprobar_con_y_sin_formas(
      canadienses_de_la_palabra,
      {"SIN 046 598 728", "SIN 046598728 and 046-598-728", "Toronto, 046 598 728", "BN 123456782",
       "Invoice 123456782 RT 0001, 123456782RT0001, 1234567890 TQ 0001", "carte sant\xC3\xA9 ABCD 1234 5678",
       "NAM ABCD12345678", "health card 9123456780", "health card 1234 567 890 AB, 1234-567-890-AB",
       "Ottawa ON K1A 0B1", "Toronto K1A-0B1 and k1a 0b1", "Montr\xC3\xA9" "al 046 598 728 \xC3\xA9t\xC3\xA9",
       "12 34 5678 90123 046"});
  // Results are indexed in the order of the texts above. Pinning two that are not empty keeps the
  // comparison from passing merely because both runs found nothing.
  EXPECT_EQ(con_formas[0], "[046 598 728]c" + std::to_string(categoria::kCaSin) + "/2 ");
  EXPECT_EQ(con_formas[9], "[K1A 0B1]c" + std::to_string(categoria::kDireccion) + "/1 ");
  // The groups have 2, 2, 4, 5 and 3 digits: the four is not followed by a three, and the final
  // three has no two groups after it.
  EXPECT_EQ(con_formas[12], "");
}

TEST(CanadaPorPalabra, EntradasRaras) {
  // Most of these stop partway through a form, where the checks look one or two words ahead and
  // must not read past the last word. The spans are discarded: the test asks only that each call
  // returns.
  for (const std::string_view t : {"SIN", "SIN 123", "SIN 123 456", "123456782 RT", "123456782 RT 00", "ABCD 1234",
                                   "K1A", "K1A 0B", "-RT0001", "1234-567-890-", "ABCD \xC3\xA9"})
    (void)tramos_por_palabra(t, kTodosLosPaquetes, canadienses_de_la_palabra);
  SUCCEED();
}

TEST(CanadaEnLaEntrada, MotorTaparCubreElSeguroSocial) {
  prueba::en_un_hilo_nuevo([] {
    const std::string texto = "Employee SIN: 046 598 728, start date Monday.";
    // A missing result becomes "<null>", so it shows up as a failed match below.
    const std::string json = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("<null>");
    // Only the end of the JSON is pinned. The colon before the number and the comma after it must
    // survive, which shows that the span covers the digits alone.
    EXPECT_THAT(json, EndsWith(R"(,"output":"Employee SIN: [CA_SIN_1], start date Monday."})"));
  });
}

}  // namespace
}  // namespace motor
