// The Spanish block of the per-word loop through the rule orchestrator: the DNI in its three
// forms, the social-security number with slashes, the NIE, an identity number after a
// document phrase, the CIF, the K/L/M numbers and the land-registry number; and the block
// through motor_tapar.
#include "motor/nucleo/categorias.h"
#include "motor/reglas/paises/espana_por_palabra.h"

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

// Each of the other packages stays on, so a row that drops to -1 under this mask does so for the
// Spanish flag alone. The flag is made a uint32_t before ~ so that the complement is taken on 32
// unsigned bits.
constexpr uint32_t kSinEspanol = kTodosLosPaquetes & ~uint32_t{kPaqueteEspanol};

using EspanaPorPalabra = CasosDeLasReglas;

// ---- DNI ----

TEST_F(EspanaPorPalabra, Dni) {
  // A row gives the text, the span, its category and the expected confidence, -1 when the span
  // must not come out under that category. The letter is the number modulo 23 looked up in
  // TRWAGMYFPDXBNJZSQVHLCKE: 12345678 leaves 14, which is Z, while 12345679 leaves 15, which is S,
  // so its Z is refused. A letter written apart is held to more than a joined one: a DNI phrase
  // before the number, exactly one space, and a capital.
  comprobar({
      {"Cliente 12345678Z ok", "12345678Z", categoria::kDni, 2},
      {"Cliente 12345678z ok", "12345678z", categoria::kDni, 2},
      {"Cliente 12.345.678-Z ok", "12.345.678-Z", categoria::kDni, 2},
      {"Cliente 12345678A ok", "12345678A", categoria::kDni, -1},
      {"Cliente 12345679Z ok", "12345679Z", categoria::kDni, -1},
      {"Cliente DNI12345678Z ok", "12345678Z", categoria::kDni, 2},
      {"Cliente D.N.I.12345678Z ok", "12345678Z", categoria::kDni, 2},
      {"Cliente NIF12345678Z ok", "12345678Z", categoria::kDni, 2},
      {"Cliente DNI12345678A ok", "12345678A", categoria::kDni, -1},
      {"Cliente ABC12345678Z ok", "12345678Z", categoria::kDni, -1},
      {"Con DNI 12345678 Z, firma", "12345678 Z", categoria::kDni, 2},
      {"Con DNI 12345678 A, firma", "12345678 A", categoria::kDni, -1},
      {"Con DNI 12345678 z, firma", "12345678 z", categoria::kDni, -1},
      {"Pedido 12345678 Z, firma", "12345678 Z", categoria::kDni, -1},
      {"Con DNI 12345678  Z, firma", "12345678  Z", categoria::kDni, -1},
  });
  // One joined and one separate letter, both found with confidence 2 above, so that neither form
  // can be left running outside the Spanish flag.
  comprobar({{"Cliente 12345678Z ok", "12345678Z", categoria::kDni, -1}, {"Con DNI 12345678 Z, firma", "12345678 Z", categoria::kDni, -1}},
            kSinEspanol);
}

// ---- Social-security number ----

TEST_F(EspanaPorPalabra, SeguridadSocial) {
  // 2812345678 modulo 97 is 40; 2800000000 modulo 97 is 37.
  comprobar({
      {"Afiliado 28/12345678/40 alta", "28/12345678/40", categoria::kNss, 2},
      {"Trabajador 28/12345678/40 alta", "28/12345678/40", categoria::kNss, 2},
      {"Trabajador 28/12345678/41 alta", "28/12345678/41", categoria::kNss, -1},
      {"NSS 28/12345678/41 alta", "28/12345678/41", categoria::kNss, 2},
      {"NSS 28/1234567/12 alta", "28/1234567/12", categoria::kNss, 2},
      {"NSS 60/1234567/12 alta", "60/1234567/12", categoria::kNss, -1},
      {"Trabajador 60/1234567/12 alta", "60/1234567/12", categoria::kNss, -1},
      {"NSS 00/1234567/12 alta", "00/1234567/12", categoria::kNss, -1},
      {"NSS 28/00000000/12 alta", "28/00000000/12", categoria::kNss, -1},
      {"Trabajador 28/00000000/37 alta", "28/00000000/37", categoria::kNss, 2},
      {"N\xC3\xBAmero de afiliaci\xC3\xB3n 28/1234567840 alta", "28/1234567840", categoria::kNss, 2},
      {"Trabajador 28/1234567840 alta", "28/1234567840", categoria::kNss, -1},
      // Province 60 is refused by the phrase attempt; 6012345678 modulo 97 is 13.
      {"NSS 60/1234567813 alta", "60/1234567813", categoria::kNss, 2},
      {"Trabajador 60/1234567813 alta", "60/1234567813", categoria::kNss, -1},
      {"Trabajador 60/12345678/13 alta", "60/12345678/13", categoria::kNss, 2},
      {"NSS 28/12345678 alta", "28/12345678", categoria::kNss, -1},
      {"NSS 28/1234567A/12 alta", "28/1234567A/12", categoria::kNss, -1},
      {"NSS 28/123/4567890 alta", "28/123/4567890", categoria::kNss, -1},
  });
  // This number passes above with no NSS phrase, on its control digits alone, so neither its
  // context nor its arithmetic can explain the -1 here.
  comprobar({{"Trabajador 28/12345678/40 alta", "28/12345678/40", categoria::kNss, -1}}, kSinEspanol);
}

// ---- NIE, identity after a document phrase, CIF, K/L/M ----

TEST_F(EspanaPorPalabra, NieYDocumento) {
  // For the check letter X counts as 0 and Y as 1 before the digits: 01234567 modulo 23 is 19,
  // letter L, and 11234567 modulo 23 is 10, letter X. A number proved by its letter is a kNie with
  // confidence 2; one with a wrong or absent letter needs the phrase, and is then a kIdentificador
  // with confidence 1.
  comprobar({
      {"Residente X1234567L ok", "X1234567L", categoria::kNie, 2},
      {"Residente x-1234567-l ok", "x-1234567-l", categoria::kNie, 2},
      {"Residente Y1234567X ok", "Y1234567X", categoria::kNie, 2},
      {"Residente X1234567A ok", "X1234567A", categoria::kNie, -1},
      {"Residente W1234567L ok", "W1234567L", categoria::kNie, -1},
      // A document phrase makes the number personal whatever its letter.
      {"Documento de identidad: 12345678A", "12345678A", categoria::kIdentificador, 1},
      {"Documento de identidad: 12345678", "12345678", categoria::kIdentificador, 1},
      {"Hola 12345678A", "12345678A", categoria::kIdentificador, -1},
      {"NIE: X1234567A", "X1234567A", categoria::kIdentificador, 1},
      {"Pedido X1234567A", "X1234567A", categoria::kIdentificador, -1},
  });
}

// An answer kept for a window must also be told apart by its question: were the two to share one,
// whichever number came first would decide for the other. `linea` has 73 bytes, and must stay
// longer than the 64-byte window, or the number of the line above would enter it and the windows
// would no longer be equal.
TEST_F(EspanaPorPalabra, LasFrasesDeUnaLineaRepetidaSeRespondenPorSuNumero) {
  // The same 64 bytes before each number: the document phrase stands there for an identity
  // number but is no NIE phrase, whichever of the two is asked first.
  const std::string linea = "Referencia del expediente de la oficina central. Documento de identidad: ";
  // The third line puts the first question again after the other one has been asked of the same
  // bytes.
  const std::string nie_primero = linea + "X1234567A\n" + linea + "12345678A\n" + linea + "X1234567A";
  // The mirror order: here the phrase that does stand there is asked for first, and its yes must
  // not pass to the X number.
  const std::string dni_primero = linea + "12345678A\n" + linea + "X1234567A\n" + linea + "12345678A";
  for (const std::string& texto : {nie_primero, dni_primero}) {
    EXPECT_EQ(confianza(texto, "12345678A", categoria::kIdentificador), 1) << texto;
    // The right letter would be L, so only a NIE phrase could make this number an identifier.
    EXPECT_EQ(confianza(texto, "X1234567A", categoria::kIdentificador), -1) << texto;
  }
  // The CIF phrase, asked of the 48 characters before the number, alike.
  const std::string cif = "Datos fiscales de la empresa contratante de la obra, CIF: ";
  // The phrase line has 58 ASCII characters, more than the 48 asked about, so both numbers have
  // the same window before them.
  const std::string dos_cif = cif + "B12345674\n" + cif + "Q2826000H";
  EXPECT_EQ(confianza(dos_cif, "B12345674", categoria::kCif), 2);
  EXPECT_EQ(confianza(dos_cif, "Q2826000H", categoria::kCif), 2);
}

// Digits in odd places are doubled and their own digits added, the others added as they are, and
// the control is what the sum lacks to the next ten. For 1234567 that is 2+6+1+5 plus 2+4+6, 26,
// so 4; for 2826000 it is 22, so 8, written H as the eighth letter. The rows B1234567D and
// Q28260008 carry the right value in the wrong form. A CIF phrase only raises the confidence from
// 1 to 2, but a K, L or M number is not taken without its phrase.
TEST_F(EspanaPorPalabra, CifYNumerosKlm) {
  // B1234567 has the control digit 4; Q2826000 the control letter H.
  comprobar({
      {"Empresa B12345674 S.L.", "B12345674", categoria::kCif, 1},
      {"CIF: B12345674", "B12345674", categoria::kCif, 2},
      {"CIF: B-1234567-4", "B-1234567-4", categoria::kCif, 2},
      {"CIF: B1234567D", "B1234567D", categoria::kCif, -1},  // B asks for the digit
      {"CIF: Q2826000H", "Q2826000H", categoria::kCif, 2},
      {"CIF: Q28260008", "Q28260008", categoria::kCif, -1},  // Q asks for the letter
      {"CIF: B12345675", "B12345675", categoria::kCif, -1},
      {"CIF: I12345674", "I12345674", categoria::kCif, -1},
      {"CIF: O12345674", "O12345674", categoria::kCif, -1},
      {"CIF: T12345674", "T12345674", categoria::kCif, -1},
      // After a label of another document it is that document's number.
      {"Pasaporte B12345674", "B12345674", categoria::kIdentificador, 1},
      {"Pasaporte B12345674", "B12345674", categoria::kCif, -1},
      {"NIF: K1234567L", "K1234567L", categoria::kNifKlm, 1},
      {"NIF: m-1234567-x", "m-1234567-x", categoria::kNifKlm, 1},
      {"Menor K1234567L", "K1234567L", categoria::kNifKlm, -1},
  });
  // The NIE is tried here too, as its own test has no run without the Spanish rules.
  comprobar({{"CIF: B12345674", "B12345674", categoria::kCif, -1}, {"Residente X1234567L ok", "X1234567L", categoria::kNie, -1}}, kSinEspanol);
}

// ---- Land-registry number ----

TEST_F(EspanaPorPalabra, NumeroRegistral) {
  // The refused rows mark the limits: a number that reads as a year (1999, but not 2100), a date,
  // fewer than four digits, and a comma or a doubled space after the keyword. The literal with the
  // no-break space is split in two because a hex escape takes every hex digit that follows it, and
  // would swallow the 12.
  comprobar({
      {"la finca registral n\xC2\xBA 12.345 de Madrid", "12.345", categoria::kIdentificador, 1},
      {"la finca registral n\xC2\xBA\xC2\xA0" "12.345 de Madrid", "12.345", categoria::kIdentificador, 1},
      {"la Finca 12345/B, de Madrid", "12345/B", categoria::kIdentificador, 1},
      {"la finca n\xC3\xBAmero 4567 del Registro", "4567", categoria::kIdentificador, 1},
      {"inscrita al folio real 87654.", "87654", categoria::kIdentificador, 1},
      {"la finca 1999 del abuelo", "1999", categoria::kIdentificador, -1},
      {"la finca 2100 del abuelo", "2100", categoria::kIdentificador, 1},
      {"la finca 12/05/2020 del abuelo", "12/05/2020", categoria::kIdentificador, -1},
      {"la finca 123 del abuelo", "123", categoria::kIdentificador, -1},
      {"la finca 12-A del abuelo", "12-A", categoria::kIdentificador, -1},
      {"al folio  real 87654.", "87654", categoria::kIdentificador, -1},
      {"la finca, 12345", "12345", categoria::kIdentificador, -1},
  });
  comprobar({{"la finca registral n\xC2\xBA 12.345 de Madrid", "12.345", categoria::kIdentificador, -1}}, kSinEspanol);
}

// ---- Through the entry point ----

TEST(EspanaPorPalabraEnLaEntrada, MotorTaparCubreDniNieYCif) {
  prueba::en_un_hilo_nuevo([] {
    // Each number has a valid control character, and each category counts its own placeholders, so
    // all of them end in _1.
    const std::string texto = "Ana con DNI 12345678Z, su socio con NIE X1234567L y la empresa CIF B12345674.";
    // A null result becomes the text "<null>", which fails the match below with a readable
    // message. Only the end of the JSON is compared, so the fields before "output" are not pinned
    // here.
    const std::string json = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("<null>");
    EXPECT_THAT(json, EndsWith(R"(,"output":"[PERSON_1] con DNI [ES_DNI_1], su socio con NIE [ES_NIE_1] y la empresa )"
                               R"(CIF [ES_CIF_1]."})"));
  });
}

}  // namespace
}  // namespace motor
