// The Irish block of the per-word loop: PPS numbers, Dublin telephone numbers and bank details.
#include "motor/nucleo/categorias.h"
#include "motor/reglas/paises/irlanda_por_palabra.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "motor/deteccion/orquestador.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/reglas/paises/casos_de_las_reglas.h"

namespace motor {
namespace {

using ::testing::EndsWith;

// Runs short texts through the rules and compares the confidence given to one fragment in one
// category, with -1 standing for no such span. The table covers PPS numbers, Dublin telephone
// numbers and bank details with the Irish pack alone, and a second test repeats one PPS text under
// another pack. The last test goes through the public entry and reads the replaced text from its
// JSON answer.
class IrlandaPorPalabra : public CasosDeLasReglas {};

// Most refused rows differ from an accepted one in a single trait, such as the check letter, the
// label, a neighbouring digit group or a line break, so a failing row points to the condition that
// moved.
TEST_F(IrlandaPorPalabra, NumeroPpsTelefonoYDatosBancarios) {
  // The check letter is a weighted sum modulo 23. For 1234567 the weights 8 down to 2 give 112,
  // which leaves 20, the letter T. A second letter adds nine times its value: W counts 0 and keeps
  // T, while A adds 9, so 121 leaves 6, the letter F.
  const CasoDeTramo casos[] = {
      {"My number is 1234567T.", "1234567T", categoria::kIePpsn, 2},
      {"My number is 1234567TW.", "1234567TW", categoria::kIePpsn, 2},
      {"My number is 1234567FA.", "1234567FA", categoria::kIePpsn, 2},
      {"My number is 1234567A.", "1234567A", categoria::kIePpsn, -1},
      {"EORI: 1234567T", "1234567T", categoria::kIePpsn, -1},
      {"eori # 1234567T", "1234567T", categoria::kIePpsn, -1},
      {"Ref 1234567T", "1234567T", categoria::kIePpsn, 2},
      // Dublin numbers: a word of their own before them, or the signs of Ireland.
      {"Dublin office (01) 234 5678", "(01) 234 5678", categoria::kTelefono, 1},
      {"Dublin office 01-234-5678.", "01-234-5678", categoria::kTelefono, 1},
      {"Tel: (01) 234 5678", "(01) 234 5678", categoria::kTelefono, 1},
      {"Call (01) 234 5678", "(01) 234 5678", categoria::kTelefono, 1},
      {"Office (01) 234 5678", "(01) 234 5678", categoria::kTelefono, 1},
      {"Room (01) 234 5678", "(01) 234 5678", categoria::kTelefono, -1},
      {"Dublin office 01 234 5678 9", "01 234 5678", categoria::kTelefono, -1},
      {"Dublin office 7 01 234 5678", "01 234 5678", categoria::kTelefono, -1},
      {"Dublin: 012345678", "012345678", categoria::kTelefono, 1},
      {"Dublin\n012345678", "012345678", categoria::kTelefono, 1},
      {"Dublin, room 012345678", "012345678", categoria::kTelefono, -1},  // not at the start of a field
      {"Tel 012345678", "012345678", categoria::kTelefono, 1},
      {"Room: 012345678", "012345678", categoria::kTelefono, -1},
      // Bank details: sort code, linking words, account.
      {"NSC 90-00-17 account 12345678", "90-00-17 account 12345678", categoria::kIeDatosBancarios, 2},
      {"NSC: 900017 a/c no. 12345678", "900017 a/c no. 12345678", categoria::kIeDatosBancarios, 2},
      {"NSC 90 00 17, 12345678", "90 00 17, 12345678", categoria::kIeDatosBancarios, 2},
      {"NSC 90-00-17 account no number acc 12345678", "90-00-17 account no number acc 12345678", categoria::kIeDatosBancarios, -1},
      {"NSC 90-00-17 invoice 12345678", "90-00-17 invoice 12345678", categoria::kIeDatosBancarios, -1},
      {"NSC 90-00-17 only", "90-00-17", categoria::kIeDatosBancarios, -1},
      {"NSC 90-00-17\naccount 12345678", "90-00-17\naccount 12345678", categoria::kIeDatosBancarios, -1},
      {"Sort code 90-00-17 account 12345678", "90-00-17 account 12345678", categoria::kIeDatosBancarios, -1},
      {"Cork. Sort code 90-00-17 account 12345678", "90-00-17 account 12345678", categoria::kIeDatosBancarios, 2},
      // Digit groups before the code name nothing, hyphens and all; a word with letters may.
      {"NSC 12-34 90-00-17 account 12345678", "90-00-17 account 12345678", categoria::kIeDatosBancarios, 2},
      {"12-34 56-78 90-00-17 account 12345678", "90-00-17 account 12345678", categoria::kIeDatosBancarios, -1},
      {"N-S-C 90-00-17 account 12345678", "90-00-17 account 12345678", categoria::kIeDatosBancarios, 2},
  };
  comprobar(casos, kPaqueteIrlandes);
}

// The text is the table's first row, which expects 2 there, so the pack is the only thing that
// changes.
TEST_F(IrlandaPorPalabra, SoloConElPaqueteIrlandes) {
  EXPECT_EQ(confianza("My number is 1234567T.", "1234567T", categoria::kIePpsn, kPaqueteBritanico), -1);
}

TEST(IrlandaPorPalabraEnLaEntrada, MotorTaparCubreElPps) {
  prueba::en_un_hilo_nuevo([] {
    // The accented letters take two bytes each in UTF-8, so the size passed on counts 41 bytes for
    // 39 characters.
    const std::string texto = "Mi número irlandés es 1234567T, gracias";
    // A null answer becomes "<null>", so it fails the match below with a readable message.
    const std::string json = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("<null>");
    // Only the tail is compared, which leaves the JSON fields before the output free to change.
    // The comma after the number must survive the replacement.
    EXPECT_THAT(json, EndsWith(R"(,"output":"Mi número irlandés es [IE_PPSN_1], gracias"})"));
  });
}

}  // namespace
}  // namespace motor
