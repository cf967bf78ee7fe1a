// Australian identifiers: the published check digits, and the recognisers through the
// rule orchestrator with the Australian pack on and off, and one number through
// motor_tapar.
#include "motor/reglas/paises/australia.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/paises/casos_de_las_reglas.h"
#include "motor/reglas/paises/pruebas_de_contexto.h"

namespace motor {
namespace {

using ::testing::EndsWith;

constexpr uint32_t kAustraliano = 0x004;

// A number in groups checks out by the label before it, or by any check without one; a BSB
// label asks for six digits alone.
TEST(ComprobacionesAustralianas, NumeroComprobadoPorSuRotulo) {
  static const Perfil perfil = perfil_por_defecto();
  struct Caso {
    std::string_view texto;
    bool esperado;
  } const casos[] = {
      {"ABN 51 824 753 556", true},  {"ABN 51 824 753 557", false}, {"TFN 123 456 782", true},
      {"TFN 123 456 783", false},    {"TFN 51 824 753 556", false}, {"51 824 753 556", true},
      {"BSB 062-000", true},         {"BSB 062-0001", false},       {"x 062-000", false},
      {"ABN 51 824 753 556 0", false}, {"ABN 51/824", false},
  };
  for (const Caso& c : casos) {
    const size_t inicio = c.texto.find_first_of("0123456789");
    EXPECT_EQ(paises::comprobar_numero_au(c.texto, inicio, c.texto.size(), *perfil.catalogo), c.esperado) << c.texto;
  }
}

TEST(ComprobacionesAustralianas, EjemplosPublicadosYUnaCifraCambiada) {
  struct Comprobacion {
    bool (*prueba)(std::span<const uint8_t>) noexcept;
    std::string_view cifras;
    bool valido;
  } const casos[] = {
      {paises::abn_valido, "51824753556", true},      {paises::abn_valido, "51824753557", false},
      {paises::abn_valido, "5182475355", false},      {paises::acn_valido, "004085616", true},
      {paises::acn_valido, "000000019", true},        {paises::acn_valido, "004085617", false},
      {paises::tfn_valido, "123456782", true},        {paises::tfn_valido, "123456783", false},
      {paises::tfn_valido, "12345678", false},        {paises::medicare_valido, "2123456701", true},
      {paises::medicare_valido, "2123456711", false}, {paises::medicare_valido, "21234567011", true},
      {paises::medicare_valido, "7123456701", false},  // the first digit is 2 to 6
  };
  for (const auto& c : casos) {
    const auto v = digitos_a_valores(c.cifras);
    EXPECT_EQ(c.prueba(v), c.valido) << c.cifras;
  }
}

class IdentificadoresAustralianos : public CasosDeLasReglas {};

TEST_F(IdentificadoresAustralianos, NumerosComprobadosTrasSuEtiqueta) {
  const CasoDeTramo casos[] = {
      {"ABN: 51824753556", "51824753556", categoria::kAuCheckedNumber, 1},
      {"ABN: 51824753557", "51824753557", categoria::kAuCheckedNumber, -1},
      {"ABN 51 824 753 556", "51 824 753 556", categoria::kAuCheckedNumber, 1},
      {"ABN 51 824 753 557", "51 824 753 557", categoria::kAuCheckedNumber, -1},
      {"ACN 004 085 616", "004 085 616", categoria::kAuCheckedNumber, 1},
      {"TFN: 123 456 782", "123 456 782", categoria::kAuCheckedNumber, 1},
      {"TFN: 123 456 783", "123 456 783", categoria::kAuCheckedNumber, -1},
      {"Medicare number 2123 45670 1", "2123 45670 1", categoria::kAuCheckedNumber, 1},
      {"Medicare number 2123 45671 1", "2123 45671 1", categoria::kAuCheckedNumber, -1},
      // With the pack off the same text gives nothing.
      {"ABN 51 824 753 556", "51 824 753 556", categoria::kAuCheckedNumber, -1, 0x001},
  };
  comprobar(casos, kAustraliano);
}

TEST_F(IdentificadoresAustralianos, PermisosCrnTitulosYReferencias) {
  const std::string raya = "\nPlease find enclosed the statement for the month of March, with thanks.\nInvoice No. INV47110";
  const std::string con_referencia_arriba = "Our reference is below." + raya;
  const std::string sin_referencia_arriba = "Page number 7." + raya;
  const CasoDeTramo casos[] = {
      {"Driver licence number 1234567890", "1234567890", categoria::kAuPermisoConducir, 1},
      {"Driver licence number 12345678907", "12345678907", categoria::kAuPermisoConducir, 2},  // the check digit fits
      {"Driver licence number 12345678903", "12345678903", categoria::kAuPermisoConducir, 1},  // still a licence
      {"Driver licence number 12345678IO", "12345678IO", categoria::kAuPermisoConducir, -1},   // I and O are no code letters
      {"Card number 23456789AB", "23456789AB", categoria::kAuTarjetaPermiso, 1},
      {"Card number 2345678901", "2345678901", categoria::kAuTarjetaPermiso, -1},  // a letter is needed
      {"Card number 23456789OB", "23456789OB", categoria::kAuTarjetaPermiso, -1},
      // With the British pack the licence table is read off the walk the reference rule
      // makes from the same number: the same answers.
      {"Driver licence number 1234567890", "1234567890", categoria::kAuPermisoConducir, 1, kAustraliano | 0x008},
      {"Driver licence number 12345678907", "12345678907", categoria::kAuPermisoConducir, 2, kAustraliano | 0x008},
      {"Booking number 1234567890", "1234567890", categoria::kAuPermisoConducir, -1, kAustraliano | 0x008},
      // A hyphen is no character of the number: eleven bytes with one keep ten, ten keep nine.
      {"Driver licence number 1234-567890", "1234-567890", categoria::kAuPermisoConducir, 1},
      {"Driver licence number 12345-6789", "12345-6789", categoria::kAuPermisoConducir, -1},
      {"Card number 2345-6789A", "2345-6789A", categoria::kAuTarjetaPermiso, -1},
      {"CRN 123456789A", "123456789A", categoria::kAuCrn, 1},
      {"CRN 123 456 789A", "123 456 789A", categoria::kAuCrn, 1},
      // After a run of digit groups without a letter, and a licence inside such a run.
      {"100 200 300 400 500 600 CRN 123 456 789A", "123 456 789A", categoria::kAuCrn, 1},
      {"100 200 300 400 Driver licence number 1234567890 100 200 300 400 500", "1234567890",
       categoria::kAuPermisoConducir, 1},
      {"CRN 12345678A", "12345678A", categoria::kAuCrn, -1},
      // The letter may come from any of the four words joined, never from a fifth.
      {"CRN 123 456 78 9A", "123 456 78 9A", categoria::kAuCrn, 1},
      {"CRN 123 45 6789A", "123 45 6789A", categoria::kAuCrn, 1},
      {"CRN 12 34 56 78 9A", "12 34 56 78 9A", categoria::kAuCrn, -1},
      {"CRN 123 456 789 A", "123 456 789 A", categoria::kAuCrn, 1},
      {"CRN 123 456789A", "123 456789A", categoria::kAuCrn, 1},
      {"CRN 123 456 789 1A", "123 456 789 1A", categoria::kAuCrn, -1},
      {"Certificate of title Vol 1234567 Fol 45", "Vol 1234567 Fol 45", categoria::kAuRegistroPropiedad, -1},
      {"Certificate of title Vol 12a Fol 45", "Vol 12a Fol 45", categoria::kAuRegistroPropiedad, -1},
      {"Deposited Plan No. 123456", "123456", categoria::kAuPlanNumber, 1},
      {"Deposited Plan No. 1234567", "1234567", categoria::kAuPlanNumber, -1},
      {"Deposited Plan No. 12\xC2\xB3" "45", "12\xC2\xB3" "45", categoria::kAuPlanNumber, -1},
      {"Certificate of title Vol 123 Fol 45", "Vol 123 Fol 45", categoria::kAuRegistroPropiedad, 1},
      // The volume word opens the title in any case and spelt out.
      {"Certificate of title volume 123 folio 45", "volume 123 folio 45", categoria::kAuRegistroPropiedad, 1},
      {"Deposited Plan No. 12345", "12345", categoria::kAuPlanNumber, 1},
      // The introducing word right before the number, and with a full stop after it.
      {"Deposited Plan 12345", "12345", categoria::kAuPlanNumber, 1},
      {"Deposited Plan. 12345", "12345", categoria::kAuPlanNumber, 1},
      {"Passport number: PA1234567", "PA1234567", categoria::kAuPasaporte, 1},
      {"TRN: AC12345678", "AC12345678", categoria::kAuImmiRef, 1},
      {"Visa application TRN:AC12345678", "TRN:AC12345678", categoria::kAuImmiRef, 1},  // the glued label widens it
      {"Customer number: AB123456", "AB123456", categoria::kAuLabelledCode, 1},
      {"Customer number: 1234 5678 90", "1234 5678 90", categoria::kAuLabelledCode, 1},
      {"Customer number: 12 34 56 78 90", "12 34 56 78", categoria::kAuLabelledCode, -1},  // five groups
      // A keyword with "No." before the code, confirmed by reference wording a few lines up.
      {con_referencia_arriba, "INV47110", categoria::kAuLabelledCode, 1},
      {sin_referencia_arriba, "INV47110", categoria::kAuLabelledCode, -1},
      // A reference keyword two filler words back makes the token a candidate.
      {"Ref. the AB-12345 on file", "AB-12345", categoria::kAuReference, 1},
  };
  comprobar(casos, kAustraliano);
}

// The keyword before a code is asked again and again through one text: each word keeps its
// own answer, a word that is no keyword never takes one's, and past a filler the walk goes on.
TEST_F(IdentificadoresAustralianos, CadaPalabraAntesDelCodigoGuardaSuRespuesta) {
  const std::string referencias =
      "Ref. AB-12345 on file. Rex AB-22345 on file. Ref. the AB-32345 on file. Rex the AB-42345 on file. "
      "ref AB-52345 on file. Reff AB-62345 on file.";
  const std::string facturas =
      "Our reference is below.\nInvoice No. INV47110\nInvoices No. INV47111\nInvoice No. INV47112";
  const CasoDeTramo casos[] = {
      {referencias, "AB-12345", categoria::kAuReference, 1}, {referencias, "AB-22345", categoria::kAuReference, -1},
      {referencias, "AB-32345", categoria::kAuReference, 1}, {referencias, "AB-42345", categoria::kAuReference, -1},
      {referencias, "AB-52345", categoria::kAuReference, 1}, {referencias, "AB-62345", categoria::kAuReference, -1},
      {facturas, "INV47110", categoria::kAuLabelledCode, 1}, {facturas, "INV47111", categoria::kAuLabelledCode, -1},
      {facturas, "INV47112", categoria::kAuLabelledCode, 1},
  };
  comprobar(casos, kAustraliano);
  // With every pack the run numbers its words before this stage, and the label word's
  // answer is kept by its number: the same answers.
  comprobar(casos);
}

// A label word's answer is kept by its spelling, the gap after it read at every code: a
// colon labels the code whatever the word, and a line feed leaves it unlabelled whatever
// the word, before or after the same spelling was asked with a plain space.
TEST_F(IdentificadoresAustralianos, LaGrafiaGuardaLaEtiquetaYElHuecoSeLeeCadaVez) {
  const std::string texto =
      "Customer number Numbers: AB123456. Customer number Numbers AB223456. Customer number Nbr AB323456. "
      "Customer number Nbr\nAB423456. Customer number NBR AB523456. Customer number Nbr AB623456";
  const CasoDeTramo casos[] = {
      {texto, "AB123456", categoria::kAuLabelledCode, 1}, {texto, "AB223456", categoria::kAuLabelledCode, -1},
      {texto, "AB323456", categoria::kAuLabelledCode, 1}, {texto, "AB423456", categoria::kAuLabelledCode, -1},
      {texto, "AB523456", categoria::kAuLabelledCode, 1}, {texto, "AB623456", categoria::kAuLabelledCode, 1},
  };
  comprobar(casos, kAustraliano);
  comprobar(casos);
}

// The word before a code is a label by its folded bytes: a capital first byte is lowered
// before the tables are asked, a generic label of any length is kept, and a word no table
// may hold by its first byte and length, or one that opens with a byte of no ASCII, is none.
TEST_F(IdentificadoresAustralianos, PalabraDeEtiquetaAntesDelCodigo) {
  const CasoDeTramo casos[] = {
      {"Customer number AB123456", "AB123456", categoria::kAuLabelledCode, 1},
      {"Customer NUMBER AB123456", "AB123456", categoria::kAuLabelledCode, 1},
      {"Customer number Nbr AB123456", "AB123456", categoria::kAuLabelledCode, 1},
      {"Customer number Reference AB123456", "AB123456", categoria::kAuLabelledCode, 1},
      {"Customer number Nb AB123456", "AB123456", categoria::kAuLabelledCode, -1},
      {"Customer number Numbers AB123456", "AB123456", categoria::kAuLabelledCode, -1},
      {"Customer number \xC3\x91umber AB123456", "AB123456", categoria::kAuLabelledCode, -1},
      {"Customer number AB123456 number", "AB123456", categoria::kAuLabelledCode, 1},
  };
  comprobar(casos, kAustraliano);
}

TEST_F(IdentificadoresAustralianos, CodigosCortosAntesDelPaqueteIngles) {
  const CasoDeTramo casos[] = {
      {"Booking reference: AB12CD", "AB12CD", categoria::kAuCode, 2},
      {"Booking reference: AB12CD", "AB12CD", categoria::kAuCode, -1, 0x001},
      {"Booking reference for customer XY12ZQ", "XY12ZQ", categoria::kIdentificador, 1},
      {"Booking reference AB12CDE", "AB12CDE", categoria::kAuCode, 2},
      {"Booking reference AB12CDE", "AB12CDE", categoria::kIdentificador, 1, kAustraliano | 0x008},  // a British plate
      {"Booking reference AB12 CD", "AB12 CD", categoria::kAuCode, 2},
      {"Booking code 10am", "10am", categoria::kAuCode, -1},
      // Letter runs are read across the joined words: hours alone make no code.
      {"Booking code 10am 1pm", "10am 1pm", categoria::kAuCode, -1},
      {"Booking code A10 PM12", "A10 PM12", categoria::kAuCode, 2},
      {"Booking code NSW 2000", "NSW 2000", categoria::kAuCode, -1},
      {"Booking code 500mg", "500mg", categoria::kAuCode, -1},
      {"Code: #AB12CD", "AB12CD", categoria::kAuCode, -1},
      {"They met AB12CD", "AB12CD", categoria::kAuCode, -1},
      // After a run of numbers a code opens in the two words before the first letter.
      {"Booking code 12 34 56 78 90 1234 AB", "90 1234 AB", categoria::kAuCode, 2},
      {"Booking code 11 22 33 44 5 AB12", "44 5 AB12", categoria::kAuCode, 2},
      // After a run of capitals, in the two words before the first digit.
      {"Booking code ABC DEF G H 123", "G H 123", categoria::kAuCode, 2},
      {"Booking code ABC DEF GH IJ 12345", "IJ 12345", categoria::kAuCode, 2},
  };
  comprobar(casos, kAustraliano);
}

// A word short of a letter or a digit opens a code only joined to the next word: eight
// letters and digits between them are still a code, nine are none, and a hyphen counts for
// nothing. A next word with a small letter, or none at all, joins nothing; a word of more
// than eight bytes is a code only with a hyphen that leaves eight.
TEST_F(IdentificadoresAustralianos, CodigosCortosDeDosPalabras) {
  const CasoDeTramo casos[] = {
      {"Booking code ABCD 1234", "ABCD 1234", categoria::kAuCode, 2},
      {"Booking code ABCDE 1234", "ABCDE 1234", categoria::kAuCode, -1},
      {"Booking code ABCD 12345", "ABCD 12345", categoria::kAuCode, -1},
      {"Booking code AB-CD 1234", "AB-CD 1234", categoria::kAuCode, 2},
      {"Booking code 1234 BC", "1234 BC", categoria::kAuCode, 2},
      {"Booking code 1234 bc", "1234 bc", categoria::kAuCode, -1},
      {"Booking code ABCDEF", "ABCDEF", categoria::kAuCode, -1},
      {"Booking code AB1234567", "AB1234567", categoria::kAuCode, -1},
      {"Booking code AB-123456", "AB-123456", categoria::kAuCode, 2},
  };
  comprobar(casos, kAustraliano);
}

TEST(IdentificadoresAustralianosEnLaEntrada, MotorTaparCubreElAbn) {
  prueba::en_un_hilo_nuevo([] {
    const std::string texto = "Invoice from Acme, ABN 51 824 753 556, due today";
    const std::string json = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("<null>");
    EXPECT_THAT(json, EndsWith(R"(,"output":"Invoice from Acme, ABN [AU_ABN_1], due today"})"));
  });
}

}  // namespace
}  // namespace motor
