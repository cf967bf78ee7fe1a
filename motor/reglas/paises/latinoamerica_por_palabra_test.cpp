// The Mexican, Argentine, Chilean, Colombian and Peruvian recognisers of the per-word loop,
// run through the rule orchestrator, and a few texts through motor_tapar.
#include "motor/nucleo/categorias.h"
#include "motor/reglas/paises/latinoamerica_por_palabra.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/reglas/paises/casos_de_las_reglas.h"

namespace motor {
namespace {

using ::testing::EndsWith;

// ---- Mexico ----

TEST(LatinoamericaPorPalabra, Mexico) {
  // Each row holds a text, the span looked for, its category and the confidence expected, with -1
  // where that span must not come out in that category. The right numbers really pass their
  // checks, so changing a digit moves a row to another case. In the CLABE 002180700845763720,
  // weights 3, 7, 1 repeated over the first 17 digits, keeping the last digit of each product, add
  // up to 40, so the control is 0; ending in 1 it fails and counts only after its name. The CURP's
  // weighted sum is 2246, and 10 minus 6 gives its final 4.
  comprobar_un_reconocedor(mexicanos_de_la_palabra, {
      // A CURP stands on its own; a wrong last character still gives it, weaker, and once.
      {"CURP: HEGG560427MVZRRL04", "HEGG560427MVZRRL04", categoria::kMxCurp, 2},
      {"Mi clave es HEGG560427MVZRRL04.", "HEGG560427MVZRRL04", categoria::kMxCurp, 2},
      {"CURP: HEGG560427MVZRRL05", "HEGG560427MVZRRL05", categoria::kMxCurp, 1},
      {"CURP: HEGG560427MVZRRL0A", "HEGG560427MVZRRL0A", categoria::kMxCurp, 1},
      {"CURP: HEGG561327MVZRRL04", "HEGG561327MVZRRL04", categoria::kMxCurp, -1},  // month 13
      // The RFC needs a tax word among the four words before it on its line.
      {"RFC: GODE561231GR8", "GODE561231GR8", categoria::kMxRfc, 2},
      {"R.F.C. del emisor: AAA010101AAA", "AAA010101AAA", categoria::kMxRfc, 2},
      {"Registro Federal de Contribuyentes GODE561231GR8", "GODE561231GR8", categoria::kMxRfc, 2},
      {"Clave GODE561231GR8 del cliente", "GODE561231GR8", categoria::kMxRfc, -1},
      {"RFC:\nGODE561231GR8", "GODE561231GR8", categoria::kMxRfc, -1},
      {"RFC: XAXX010101000", "XAXX010101000", categoria::kMxRfc, -1},
      {"RFC: XEXX010101000", "XEXX010101000", categoria::kMxRfc, -1},
      {"RFC: gode561231GR8", "gode561231GR8", categoria::kMxRfc, -1},
      {"RFC: MUÑO800101AB1", "MUÑO800101AB1", categoria::kMxRfc, 2},
      // The CLABE: the check and a known bank alone, or any 18 digits after its name.
      {"CLABE 002180700845763720", "002180700845763720", categoria::kMxClabe, 2},
      {"CLABE 002 180 70084576372 0", "002 180 70084576372 0", categoria::kMxClabe, 2},
      {"CLABE 002180700845763721", "002180700845763721", categoria::kMxClabe, 1},
      {"pagar a 002180700845763720 hoy", "002180700845763720", categoria::kMxClabe, 1},
      {"pagar a 002180700845763721 hoy", "002180700845763721", categoria::kMxClabe, -1},
      {"folio 002180700845763720 hoy", "002180700845763720", categoria::kMxClabe, -1},
      {"CLABE 002  180 70084576372 0", "180 70084576372 0", categoria::kMxClabe, -1},
      {"CLABE 002-180-70084576372-0", "002-180-70084576372-0", categoria::kMxClabe, -1},
      {"CLABE 1 002180700845763720", "002180700845763720", categoria::kMxClabe, -1},  // the number goes on
      // The NSS: with its name, a wrong check is weaker; without, the check and a weaker word.
      {"NSS 12345678903", "12345678903", categoria::kMxNss, 2},
      {"NSS 1234-5678-903", "1234-5678-903", categoria::kMxNss, 2},
      {"NSS 12345678904", "12345678904", categoria::kMxNss, 1},
      {"seguro social 12345678903", "12345678903", categoria::kMxNss, 2},
      {"seguro social 12345678904", "12345678904", categoria::kMxNss, -1},
      {"el 12345678903 sin más", "12345678903", categoria::kMxNss, -1},
      {"NSS 1234 5678 9030", "1234 5678 9030", categoria::kMxNss, -1},  // twelve digits
  });
}

TEST(LatinoamericaPorPalabra, ComprobacionesDeMexico) {
  // Turns a literal into the digit values the check expects: '7' becomes 7, not its character code
  // 55. It reads eleven characters without looking at the length, so a shorter literal would be
  // read past its end.
  const auto nss = [](std::string_view s) {
    std::array<uint8_t, 11> v{};
    for (size_t k = 0; k < 11; ++k) v[k] = static_cast<uint8_t>(s[k] - '0');
    return nss_valido(v);
  };
  // The even places double to 4, 8, 12, 16 and 0, and 12 and 16 count as 3 and 7. With 1, 3, 5, 7
  // and 9 from the odd places the sum is 47, and 3 more reach the next ten, which is the last
  // digit.
  EXPECT_TRUE(nss("12345678903"));
  // A leading zero is a digit like the others here: the sum is 29, so the control is 1.
  EXPECT_TRUE(nss("01018801231"));
  // The tenth digit is now 1 and doubles to 2, so the sum is 49 and the control would be 1, not 3.
  EXPECT_FALSE(nss("12345678913"));
  // The doubling is what notices the swap: 1 then 2 adds 1 + 4 = 5, while 2 then 1 adds 2 + 2 = 4.
  // The sum falls to 46 and asks for a 4. A plain sum of the digits would stay the same.
  EXPECT_FALSE(nss("21345678903"));  // two digits swapped
  // Three initials make the company form, one character shorter than the form for people in the
  // next line.
  EXPECT_TRUE(tiene_forma_de_rfc("ABC680524P76"));
  EXPECT_TRUE(tiene_forma_de_rfc("GODE561231GRA"));
  // The last place takes a digit or 'A' and no other letter, so B fails where A has just passed.
  EXPECT_FALSE(tiene_forma_de_rfc("GODE561231GRB"));
  // A digit among the initials breaks both forms: as a person the fourth initial is 1, and as a
  // company seven digits would follow GOD.
  EXPECT_FALSE(tiene_forma_de_rfc("GOD1561231GR8"));
  // Only five digits stand between the initials and the ending. The total of twelve characters is
  // that of a company's RFC, so the length alone does not refuse it.
  EXPECT_FALSE(tiene_forma_de_rfc("GODE56123GR8"));
  // The bank goes in as a number, so the leading zeros of "002" are gone by the time it is looked
  // up.
  EXPECT_TRUE(banco_de_clabe_conocido(2));
  EXPECT_FALSE(banco_de_clabe_conocido(3));
}

// ---- Argentina ----

TEST(LatinoamericaPorPalabra, Argentina) {
  // The check of 20-12345678-6 gives a sum of 148, remainder 5 and control 11 - 5 = 6, so a final
  // 7 is wrong. Three things decide a row together: the dashes, the word before and the check.
  // Dashed and right needs no word, dashed and wrong needs one and is weaker, and bare digits need
  // both the word and a right check. The category follows the word too: the same digits are a CUIT
  // after "CUIT" and a CUIL after "CUIT/CUIL" or with no label. A '+' just before them refuses
  // them even after "CUIT".
  comprobar_un_reconocedor(argentinos_de_la_palabra, {
      // 20-12345678-6 passes the check: dashed, it needs no word before it.
      {"Mi número es 20-12345678-6", "20-12345678-6", categoria::kArCuil, 2},
      {"CUIT 20-12345678-6", "20-12345678-6", categoria::kArCuit, 2},
      {"CUIT/CUIL 20-12345678-6", "20-12345678-6", categoria::kArCuil, 2},
      {"Mi número es 20-12345678-7", "20-12345678-7", categoria::kArCuil, -1},
      {"CUIL 20-12345678-7", "20-12345678-7", categoria::kArCuil, 1},
      {"Tel +20-12345678-6", "20-12345678-6", categoria::kArCuil, -1},
      {"CUIT +20-12345678-6", "20-12345678-6", categoria::kArCuit, -1},
      {"Mi número es 21-12345678-6", "21-12345678-6", categoria::kArCuil, -1},
      {"CUIT 20123456786", "20123456786", categoria::kArCuit, 2},
      {"Pedido 20123456786", "20123456786", categoria::kArCuil, -1},
      {"CUIT 20123456787", "20123456787", categoria::kArCuit, -1},
      {"CUIT 20-00000001-0", "20-00000001-0", categoria::kArCuit, 1},  // remainder 1: never valid
      // CBU and CVU.
      {"CBU 2850590994009004181356", "2850590994009004181356", categoria::kArCbu, 2},
      {"CBU 28505909 94009004181356", "28505909 94009004181356", categoria::kArCbu, 2},
      {"CBU 28505909  94009004181356", "94009004181356", categoria::kArCbu, -1},
      {"CBU 28505909-94009004181356", "28505909-94009004181356", categoria::kArCbu, 2},
      {"CBU 28505909-94009004181357", "28505909-94009004181357", categoria::kArCbu, -1},
      {"CBU 2850590994009004181357", "2850590994009004181357", categoria::kArCbu, -1},
      {"CVU 0000003110000123456781", "0000003110000123456781", categoria::kArCvu, 2},
      {"CBU 12850590994009004181356", "2850590994009004181356", categoria::kArCbu, -1},
      // The dotted DNI after a document phrase, or a label that opens its line.
      {"DNI 12.345.678", "12.345.678", categoria::kArDni, 2},
      {"titular del dni 1.234.567 firma", "1.234.567", categoria::kArDni, 2},
      {"Documento: 12.345.678", "12.345.678", categoria::kArDni, 2},
      {"Pérez\tDocumento\t12.345.678", "12.345.678", categoria::kArDni, 2},
      {"el documento 12.345.678 del expediente", "12.345.678", categoria::kArDni, -1},
      {"Son 12.345.678 habitantes", "12.345.678", categoria::kArDni, -1},
      {"12.345.678", "12.345.678", categoria::kArDni, -1},
      {"Total del documento: 12.345.678", "12.345.678", categoria::kArDni, -1},
      {"DNI 123.456.789", "123.456.789", categoria::kArDni, -1},
      // The procedure number of the identity document.
      {"Número de trámite: 00123456789", "00123456789", categoria::kArTramite, 2},
      {"Nro de tramite 00123456789", "00123456789", categoria::kArTramite, 2},
      {"trámite 00123456789", "00123456789", categoria::kArTramite, 2},
      {"tramite dni 00123456789", "00123456789", categoria::kArTramite, 2},
      {"tramite 00123456789", "00123456789", categoria::kArTramite, -1},
      {"tramite urgente 00123456789", "00123456789", categoria::kArTramite, -1},
      {"Número de trámite\n00123456789", "00123456789", categoria::kArTramite, -1},
  });
}

TEST(LatinoamericaPorPalabra, ComprobacionesDeArgentina) {
  // The eleven characters must all be digits with no dashes, since each one is turned into a value
  // by its position.
  const auto cuit = [](std::string_view s) {
    std::array<uint8_t, 11> v{};
    for (size_t k = 0; k < 11; ++k) v[k] = static_cast<uint8_t>(s[k] - '0');
    return cuit_valido(v);
  };
  EXPECT_TRUE(cuit("20123456786"));
  // The sum is 142 and its remainder 10, so the control is 11 - 10 = 1, and the 2 of the next line
  // fails.
  EXPECT_TRUE(cuit("30712345671"));
  EXPECT_FALSE(cuit("30712345672"));
  // The sum is 2 x 5 + 1 x 2 = 12, which leaves remainder 1. Then 11 - 1 would be 10, which is not
  // one digit, so no last digit can make this body valid; 0 and 1 are both tried.
  EXPECT_FALSE(cuit("20000000010"));
  EXPECT_FALSE(cuit("20000000011"));
  // The same conversion over 22 digits; both control digits stay in the array, at indexes 7 and
  // 21.
  const auto cbu = [](std::string_view s) {
    std::array<uint8_t, 22> v{};
    for (size_t k = 0; k < 22; ++k) v[k] = static_cast<uint8_t>(s[k] - '0');
    return cbu_valido(v);
  };
  // Both blocks have to agree. The first seven digits add up to 81, so the eighth is 9; the next
  // thirteen add up to 194, so the last is 6.
  EXPECT_TRUE(cbu("2850590994009004181356"));
  // Only the eighth digit changes, from 9 to 8. The account block still passes, so this fails only
  // if the bank block is checked by itself.
  EXPECT_FALSE(cbu("2850590894009004181356"));  // the bank block's check
  // The next to last digit goes from 5 to 6 with weight 3, so the sum becomes 197 and the control
  // would be 3. The bank block is still right here.
  EXPECT_FALSE(cbu("2850590994009004181366"));  // the account block
}

// ---- Chile ----

TEST(LatinoamericaPorPalabra, Chile) {
  // The RUT check weighs the body from the right with 2 to 7 and starts again: 12.345.678 adds up
  // to 138, remainder 6, control 11 - 6 = 5. For 10.000.013 the sum is 12 and the remainder 1, so
  // the control would be 10 and is written K, in either case. With 1.234.567 the Chilean control
  // is 4 and the Uruguayan one 2, so -2 goes to Uruguay and -3, which fits neither, stays a weaker
  // RUT after "Cédula". Dots and a right check stand without a label; without dots the label is
  // needed.
  comprobar_un_reconocedor(chilenos_de_la_palabra, {
      {"Cliente 12.345.678-5", "12.345.678-5", categoria::kClRut, 2},
      {"Empresa 76.086.428-5", "76.086.428-5", categoria::kClRut, 2},
      {"Cliente 76.086.428-6", "76.086.428-6", categoria::kClRut, -1},
      {"RUT 76.086.428-6", "76.086.428-6", categoria::kClRut, 1},
      {"Cliente 10.000.013-k", "10.000.013-k", categoria::kClRut, 2},
      {"Cliente 10.000.013-K", "10.000.013-K", categoria::kClRut, 2},
      {"Cliente 12345678-5", "12345678-5", categoria::kClRut, -1},
      {"RUT 12345678-5", "12345678-5", categoria::kClRut, 2},
      {"RUT 12345678", "12345678", categoria::kClRut, 2},
      {"RUT Nº12345678", "12345678", categoria::kClRut, 2},
      {"Rol Único Tributario 12345678", "12345678", categoria::kClRut, 2},
      {"rol de la causa 12345678", "12345678", categoria::kClRut, -1},
      {"Pedido 12345678", "12345678", categoria::kClRut, -1},
      // A seven-digit body that fails the Chilean check and passes the Uruguayan one.
      {"Cédula 1.234.567-2", "1.234.567-2", categoria::kUyCedula, 1},
      {"Cédula 1.234.567-3", "1.234.567-3", categoria::kClRut, 1},
      {"Cliente 1.234.567-2", "1.234.567-2", categoria::kUyCedula, -1},
      // Plates.
      {"patente BB-CD·12 del auto", "BB-CD·12", categoria::kClPatente, 2},
      {"Patente: BBCD12", "BBCD12", categoria::kClPatente, 2},
      {"patente AB 1234", "AB 1234", categoria::kClPatente, 2},
      {"patente bb-cd-12", "bb-cd-12", categoria::kClPatente, -1},
      {"código BBCD12", "BBCD12", categoria::kClPatente, -1},
      {"patente BBCD123", "BBCD123", categoria::kClPatente, -1},
      // Capitals alone take their digits from the next word, which must bring them in time.
      {"patente BBC D12 del auto", "BBC D12", categoria::kClPatente, 2},
      {"patente BBC DEF 12 del auto", "BBC DEF", categoria::kClPatente, -1},
      // The next word joins by its gap, and its first byte must fit where it lands.
      {"patente BBCD 12 del auto", "BBCD 12", categoria::kClPatente, 2},
      {"patente BB·CD12 del auto", "BB·CD12", categoria::kClPatente, 2},
      {"patente BBCD EF12 del auto", "BBCD EF12", categoria::kClPatente, -1},
      {"patente BBC 123 del auto", "BBC 123", categoria::kClPatente, -1},
      {"patente BB: CD12", "BB: CD12", categoria::kClPatente, -1},
      {"patente BB cd12", "BB cd12", categoria::kClPatente, -1},
  });
}

// ---- Colombia ----

TEST(LatinoamericaPorPalabra, Colombia) {
  // The NIT check of 800.197.268 adds up to 733, remainder 7, control 11 - 7 = 4. Dotted and
  // right, it needs no label, but a label for another document, "C.C.", takes it out of this
  // category even so. After "NIT" a wrong control only lowers the confidence, and the control may
  // be left out. The phrase before an identity number also picks its category: 1012345678 is a
  // citizen's number after "NUIP" and a foreigner's after "C.E.". Plates end in three digits or in
  // two digits and a letter, so 1D2 does not fit.
  comprobar_un_reconocedor(colombianos_de_la_palabra, {
      {"Proveedor 800.197.268-4", "800.197.268-4", categoria::kCoNit, 2},
      {"Proveedor 800.197.268-5", "800.197.268-5", categoria::kCoNit, -1},
      {"NIT 800.197.268-5", "800.197.268-5", categoria::kCoNit, 1},
      {"C.C. 800.197.268-4", "800.197.268-4", categoria::kCoNit, -1},
      {"Proveedor 800197268-4", "800197268-4", categoria::kCoNit, -1},
      {"NIT 800197268-4", "800197268-4", categoria::kCoNit, 2},
      {"NIT 8001972-8", "8001972-8", categoria::kCoNit, 2},
      {"NIT 800.197.268", "800.197.268", categoria::kCoNit, 2},
      {"NIT 800.197.268 - 4", "800.197.268 - 4", categoria::kCoNit, 2},
      {"NIT Nº800.197.268-4", "800.197.268-4", categoria::kCoNit, 2},
      // Identity numbers by the phrase before them.
      {"cédula de ciudadanía 79.123.456", "79.123.456", categoria::kCoCedula, 2},
      {"C.C. 1020304050", "1020304050", categoria::kCoCedula, 2},
      {"identificado con 1.020.304", "1.020.304", categoria::kCoCedula, 2},
      {"NUIP 1012345678", "1012345678", categoria::kCoCedula, 2},
      {"NUIP 2012345678", "2012345678", categoria::kCoCedula, -1},
      {"cédula de extranjería 1012345678", "1012345678", categoria::kCoCedulaExtranjeria, 2},
      {"C.E. 1012345678", "1012345678", categoria::kCoCedulaExtranjeria, 2},
      {"C.C. 79123456-", "79123456", categoria::kCoCedula, -1},
      // Plates.
      {"placa ABC-123", "ABC-123", categoria::kCoPlaca, 2},
      {"placa ABC 12D", "ABC 12D", categoria::kCoPlaca, 2},
      {"placa ABC 1D2", "ABC 1D2", categoria::kCoPlaca, -1},
      {"placa abc-123", "abc-123", categoria::kCoPlaca, -1},
      {"modelo ABC-123", "ABC-123", categoria::kCoPlaca, -1},
      // Professional cards.
      {"T.P. 12345-T", "12345-T", categoria::kNumRegistro, 2},
      {"Tarjeta Profesional No. 123.456", "123.456", categoria::kNumRegistro, 2},
      {"T.P. 12345-T/", "12345-T", categoria::kNumRegistro, -1},
      {"tarjeta 12345-T", "12345-T", categoria::kNumRegistro, -1},
  });
}

// ---- Peru ----

TEST(LatinoamericaPorPalabra, Peru) {
  // The RUC sum is 94, remainder 6, control 5, so a final 6 is weaker even after its label. For
  // the DNI 12345678 both the digit 1 and the letter e are right check characters; with a wrong
  // one or none, a place or country name in the text has to make up for it. That name counts with
  // its capital: "Lima" helps and "lima" does not. The same help lets in plates whose shape alone
  // is not enough, such as ABC-123, which Colombian plates share, while A1B-234 needs only the
  // word "placa".
  comprobar_un_reconocedor(peruanos_de_la_palabra, {
      {"RUC 20131312955", "20131312955", categoria::kPeRuc, 2},
      {"RUC 20131312956", "20131312956", categoria::kPeRuc, 1},
      {"RUC 30131312955", "30131312955", categoria::kPeRuc, -1},
      {"Pedido 20131312955", "20131312955", categoria::kPeRuc, -1},
      // The DNI: its check character, or the country.
      {"DNI 12345678-1", "12345678-1", categoria::kPeDni, 2},
      {"DNI 12345678-e", "12345678-e", categoria::kPeDni, 2},
      {"DNI 12345678-2", "12345678-2", categoria::kPeDni, -1},
      {"DNI 12345678-2, Lima", "12345678-2", categoria::kPeDni, 1},
      {"DNI 12345678, Lima", "12345678", categoria::kPeDni, 2},
      {"DNI 12345678, lima", "12345678", categoria::kPeDni, -1},
      {"Titular: 12345678 en el Perú", "12345678", categoria::kPeDni, 2},
      // Foreigner cards and other numbers.
      {"carné de extranjería 001234567", "001234567", categoria::kPeCarneExtranjeria, 2},
      {"pasaporte 001234567", "001234567", categoria::kPeCarneExtranjeria, -1},
      {"pasaporte 001234567 en Arequipa", "001234567", categoria::kPeCarneExtranjeria, 2},
      // Plates.
      {"placa A1B-234", "A1B-234", categoria::kPePlaca, 2},
      {"placa ABC-123", "ABC-123", categoria::kPePlaca, -1},
      {"placa ABC-123 en Piura", "ABC-123", categoria::kPePlaca, 2},
      {"placa ABC 123 en Piura", "ABC 123", categoria::kPePlaca, 2},
      {"placa ABCD 12 en Piura", "ABCD 12", categoria::kPePlaca, -1},
      {"placa ABC  123 en Piura", "ABC", categoria::kPePlaca, -1},
      {"placa AB1234", "AB1234", categoria::kPePlaca, -1},
      {"placa AB1234 en Piura", "AB1234", categoria::kPePlaca, 2},
      {"placa AB-1234", "AB-1234", categoria::kPePlaca, 2},
      {"placa 1234-AB", "1234-AB", categoria::kPePlaca, 2},
      {"placa 1234-AE en Piura", "1234-AE", categoria::kPePlaca, -1},
      // The plate letters of digits alone come from the word joined after them.
      {"placa 1234 AB", "1234 AB", categoria::kPePlaca, 2},
      {"placa 12-34-56", "12-34-56", categoria::kPePlaca, -1},
      // Professional register numbers.
      {"C.M.P. 12345 Lima", "12345", categoria::kNumRegistro, 2},
      {"C.M.P. 12345", "12345", categoria::kNumRegistro, -1},
      {"C.M.P. 1234,5 Lima", "1234", categoria::kNumRegistro, -1},
  });
}

// On the built-in tables: in their slots, and only with the Spanish pack.
TEST(LatinoamericaPorPalabra, EnSusPuestosDelBucle) {
  // The tables above hand one recogniser to the helper directly; these rows name none, so they
  // also fail if a recogniser is missing from the built-in tables. One or two numbers from each
  // country are enough for that.
  EXPECT_EQ(confianza_sobre_la_cadena("CURP: HEGG560427MVZRRL05", "HEGG560427MVZRRL05", categoria::kMxCurp), 1);
  EXPECT_EQ(confianza_sobre_la_cadena("RFC: GODE561231GR8", "GODE561231GR8", categoria::kMxRfc), 2);
  EXPECT_EQ(confianza_sobre_la_cadena("CBU 28505909 94009004181356", "28505909 94009004181356", categoria::kArCbu), 2);
  EXPECT_EQ(confianza_sobre_la_cadena("Empresa 76.086.428-5", "76.086.428-5", categoria::kClRut), 2);
  EXPECT_EQ(confianza_sobre_la_cadena("Proveedor 800.197.268-4", "800.197.268-4", categoria::kCoNit), 2);
  EXPECT_EQ(confianza_sobre_la_cadena("RUC 20131312955", "20131312955", categoria::kPeRuc), 2);
  // The same CURP is tried with each pack, so the only thing that can turn the 2 into -1 is the
  // choice of pack.
  EXPECT_EQ(confianza_sobre_la_cadena("CURP: HEGG560427MVZRRL04", "HEGG560427MVZRRL04", categoria::kMxCurp, kPaqueteEspanol), 2);
  EXPECT_EQ(confianza_sobre_la_cadena("CURP: HEGG560427MVZRRL04", "HEGG560427MVZRRL04", categoria::kMxCurp, kPaqueteIngles), -1);
  EXPECT_EQ(confianza_sobre_la_cadena("RUC 20131312955", "20131312955", categoria::kPeRuc, kPaqueteIngles), -1);
}

// Bad input never crashes or reads outside the text.
TEST(LatinoamericaPorPalabra, EntradasRaras) {
  // The texts stop where a recogniser would want to read on: a label with no number, a lone dash,
  // "placa A" with no digits. Others put two-byte characters where one byte might be expected:
  // four 'Ñ' take eight bytes, and \xC2\xBA is 'º' written as bytes. The '-' after \xBA also ends
  // the escape, which would swallow a following hexadecimal digit. Each text goes to all five
  // recognisers, whatever its country.
  for (const std::string_view t : {"Nº", "º", "RUT º", "CLABE 1", "-", "placa A", "NIT -", "x\xC2\xBA-1", "DNI \xC3\xA9",
                                   "CUIT 20-.-.-.-.-.1", "tramite", "00123456789", "patente ··", "ÑÑÑÑ000000AAA"})
    for (const ReconocedorPorPalabra r : {mexicanos_de_la_palabra, argentinos_de_la_palabra, chilenos_de_la_palabra,
                                          colombianos_de_la_palabra, peruanos_de_la_palabra})
      (void)tramos_por_palabra(t, kTodosLosPaquetes, r);
  // The spans are thrown away and nothing in the loop is compared, so getting here is the whole
  // result. A read outside the text shows only if it stops the program or a memory checker is on.
  SUCCEED();
}

// ---- Through the entry point ----

TEST(LatinoamericaEnLaEntrada, MotorTaparCubreLosNumeros) {
  // Each text keeps its words and loses only the number, which also shows that the span has the
  // right ends: a dot or check digit left out of it would remain beside the placeholder.
  struct Caso {
    std::string_view texto, salida;
  };
  constexpr Caso casos[] = {
      {"Datos del cliente: HEGG560427MVZRRL04 registrados.", "Datos del cliente: [MX_CURP_1] registrados."},
      {"Datos del cliente: 76.086.428-5 registrados.", "Datos del cliente: [CL_RUT_1] registrados."},
      {"Datos del cliente: 800.197.268-4 registrados.", "Datos del cliente: [CO_NIT_1] registrados."},
      {"Datos del cliente: 20-12345678-6 registrados.", "Datos del cliente: [AR_CUIL_1] registrados."},
      {"Factura a nombre de la empresa con RUC 20131312955 en Lima",
       "Factura a nombre de la empresa con RUC [PE_RUC_1] en Lima"},
  };
  // The lambda borrows the loop variable and the table, so the helper has to finish its thread
  // before it returns.
  for (const Caso& c : casos)
    prueba::en_un_hilo_nuevo([&] {
      // The length goes along with the bytes, since a string_view promises no closing zero. An
      // empty answer becomes "<null>", so the comparison below fails with a readable text instead
      // of using a missing value.
      const std::string json = prueba::tomar(motor_tapar(prueba::bytes(c.texto), c.texto.size())).value_or("<null>");
      // Only the end of the answer is compared, so "output" must remain its last field, while
      // fields before it may change freely. The expected text is pasted in unescaped: a case with
      // quotes, backslashes or line breaks would need them written as JSON writes them.
      EXPECT_THAT(json, EndsWith(",\"output\":\"" + std::string(c.salida) + "\"}"));
    });
}

}  // namespace
}  // namespace motor
