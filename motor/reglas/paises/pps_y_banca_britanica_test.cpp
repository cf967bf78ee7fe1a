// The PPS check letter, the sort-code shapes and the British bank block of the word loop.
#include "motor/reglas/paises/pps_y_banca_britanica.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "motor/nucleo/categorias.h"
#include "motor/deteccion/orquestador.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/reglas/paises/casos_de_las_reglas.h"

namespace motor {
namespace {

using ::testing::EndsWith;

class BancaBritanicaPorPalabra : public CasosDeLasReglas {};

// "sharecode", the spaces and a share code, after a line of its own or at the text's start.
std::string largo(size_t espacios, bool tras_un_salto) {
  return std::string(tras_un_salto ? "x\n" : "") + "sharecode" + std::string(espacios, ' ') + "W4X7YZ2AB";
}
const std::string kLargos[] = {largo(151, true), largo(152, true), largo(151, false), largo(152, false)};

TEST(NumeroPps, LetraDeControl) {
  struct Caso {
    std::string_view palabra;
    bool valido;
  };
  const Caso casos[] = {
      {"1234567T", true},    // 112 mod 23 = 20, T
      {"1234567t", true},    // a small check letter is read as a capital
      {"1234567TW", true},   // W as second letter adds nothing
      {"1234567FA", true},   // A adds 9: 121 mod 23 = 6, F
      {"1234567TA", false},  // ... so T no longer fits
      {"1234567U", false},   // one letter off
      {"1234568T", false},   // one digit off
      {"0000000W", true},    // a sum that is a multiple of 23 needs W
      {"0000000A", false},
      {"12345678", false},   // a digit in the letter's place
      {"1234567TWA", false},  // three letters
      {"123456T", false},
      {"1234567T9", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(es_numero_pps(c.palabra), c.valido) << c.palabra;
  const std::array<uint8_t, 7> digitos{1, 2, 3, 4, 5, 6, 7};
  EXPECT_TRUE(pps_valido(digitos, "T"));
  EXPECT_FALSE(pps_valido(digitos, "TWA"));
  EXPECT_FALSE(pps_valido(digitos, ""));
  EXPECT_FALSE(pps_valido(std::array<uint8_t, 7>{1, 2, 3, 4, 5, 6, 17}, "T"));
}

TEST(CodigoDeSucursal, TresParesOUnaPalabra) {
  struct Caso {
    std::string_view texto;
    std::optional<size_t> ultima;  // from token 1
  };
  const Caso casos[] = {
      {"x 12-34-56 y", 1},
      {"x 12 34 56 y", 3},
      {"x 12  34 56", std::nullopt},
      {"x 12 34\n56", std::nullopt},
      {"x 12-34-5", std::nullopt},
      {"x 12 34", std::nullopt},  // the list ends before the third pair
      {"x 123 34 56", std::nullopt},
  };
  for (const Caso& c : casos) {
    const auto fichas = palabras_del_texto(c.texto);
    EXPECT_EQ(codigo_de_sucursal(c.texto, fichas, 1), c.ultima) << c.texto;
  }
  const auto fichas = palabras_del_texto("x");
  EXPECT_EQ(codigo_de_sucursal("x", fichas, 5), std::nullopt);
}

constexpr uint32_t kBritanico = kPaqueteBritanico;

TEST_F(BancaBritanicaPorPalabra, SucursalCuentaYCodigoParaCompartir) {
  const CasoDeTramo casos[] = {
      {"Sort code: 12-34-56", "12-34-56", categoria::kGbSortCode, 1},
      {"Sort code 12 34 56 please", "12 34 56", categoria::kGbSortCode, 1},
      {"Sort code 12  34 56", "12  34 56", categoria::kGbSortCode, -1},
      {"Cod didoli 12-34-56", "12-34-56", categoria::kGbSortCode, 1},
      {"Reference 12-34-56", "12-34-56", categoria::kGbSortCode, -1},
      // The account after the sort code: the words between name it, within four words.
      {"Sort code 12-34-56 account number is 12345678", "12345678", categoria::kGbCuentaBancaria, 1},
      {"Sort code 12-34-56 12345678", "12345678", categoria::kGbCuentaBancaria, 1},
      {"Sort code 12-34-56 invoice 12345678", "12345678", categoria::kGbCuentaBancaria, -1},
      {"Sort code 12-34-56\naccount 12345678", "12345678", categoria::kGbCuentaBancaria, -1},
      // After a phrase of bank details the sort code itself is not pushed, the account is.
      {"Bank details: 12-34-56 to the account 12345678", "12345678", categoria::kGbCuentaBancaria, 1},
      {"Bank details: 12-34-56 to the account 12345678", "12-34-56", categoria::kGbSortCode, -1},
      {"Bank details: 12-34-56 pay to the account 12345678", "12345678", categoria::kGbCuentaBancaria, -1},  // five words on
      // The account before the sort code.
      {"Account number 12345678, sort code 12-34-56", "12345678", categoria::kGbCuentaBancaria, 1},
      {"Account number 12345678 branch 12-34-56", "12345678", categoria::kGbCuentaBancaria, -1},
      {"Invoice 12345678, sort code 12-34-56", "12345678", categoria::kGbCuentaBancaria, -1},
      // Share codes.
      {"Your share code is W4X 7YZ 2AB", "W4X 7YZ 2AB", categoria::kGbShareCode, 1},
      // Three groups of digits are read as well; after a group the label is behind them.
      {"Share code 123 456 789", "123 456 789", categoria::kGbShareCode, 1},
      {"Share code: 123 W4X 7YZ 2AB", "123 W4X 7YZ", categoria::kGbShareCode, 1},
      {"Share code: 123 W4X 7YZ 2AB", "W4X 7YZ 2AB", categoria::kGbShareCode, -1},
      {"Share code: W4X7YZ2AB", "W4X7YZ2AB", categoria::kGbShareCode, 1},
      {"sharecode ref W4X-7YZ-2AB", "W4X-7YZ-2AB", categoria::kGbShareCode, 1},
      // Each filler and label word, whatever its case, may stand right before the groups.
      {"Share code number W4X 7YZ 2AB", "W4X 7YZ 2AB", categoria::kGbShareCode, 1},
      {"Share codes W4X 7YZ 2AB", "W4X 7YZ 2AB", categoria::kGbShareCode, 1},
      {"Share code which W4X 7YZ 2AB", "W4X 7YZ 2AB", categoria::kGbShareCode, 1},
      {"Share code Is W4X 7YZ 2AB", "W4X 7YZ 2AB", categoria::kGbShareCode, 1},
      {"The code is W4X7YZ2AB", "W4X7YZ2AB", categoria::kGbShareCode, -1},
      {"Share code\nW4X7YZ2AB", "W4X7YZ2AB", categoria::kGbShareCode, -1},
      {"Share code: w4x7yz2ab", "w4x7yz2ab", categoria::kGbShareCode, -1},
      // Every group of the nine is capitals and digits, whichever way it is written.
      {"Your share code is W4X 7YZ 2aB", "W4X 7YZ 2aB", categoria::kGbShareCode, -1},
      {"Your share code is W4X 7yZ 2AB", "W4X 7yZ 2AB", categoria::kGbShareCode, -1},
      {"Your share code is w4X 7YZ 2AB", "w4X 7YZ 2AB", categoria::kGbShareCode, -1},
      {"sharecode ref W4X-7YZ-2Ab", "W4X-7YZ-2Ab", categoria::kGbShareCode, -1},
      {"sharecode ref W4X-7Yz-2AB", "W4X-7Yz-2AB", categoria::kGbShareCode, -1},
      {"sharecode ref W4x-7YZ-2AB", "W4x-7YZ-2AB", categoria::kGbShareCode, -1},
      {"Share code: W4X7YZ2Ab", "W4X7YZ2Ab", categoria::kGbShareCode, -1},
      {"Your share code is 123 456 789", "123 456 789", categoria::kGbShareCode, 1},
      {"Share co\xCC\x81" "de: W4X7YZ2AB", "W4X7YZ2AB", categoria::kGbShareCode, 1},  // a mark is dropped
      {"share-code no. reference W4X7YZ2AB", "W4X7YZ2AB", categoria::kGbShareCode, 1},
      {"Shared code: W4X7YZ2AB", "W4X7YZ2AB", categoria::kGbShareCode, -1},
      {"Code: W4X7YZ2AB", "W4X7YZ2AB", categoria::kGbShareCode, -1},
      // The word right before the code decides first: a filler in capitals, a plural, a
      // word of none of these, one too long for any, and one whose accented letter folds.
      {"Share code REFERENCE W4X7YZ2AB", "W4X7YZ2AB", categoria::kGbShareCode, 1},
      {"Share codes, W4X7YZ2AB", "W4X7YZ2AB", categoria::kGbShareCode, 1},
      {"Share code Nr W4X7YZ2AB", "W4X7YZ2AB", categoria::kGbShareCode, -1},
      {"Share code referencess W4X7YZ2AB", "W4X7YZ2AB", categoria::kGbShareCode, -1},
      {"Share c\xC3\xB3" "de W4X7YZ2AB", "W4X7YZ2AB", categoria::kGbShareCode, 1},
      // A long line is read in its last 160 bytes: a label that starts further back is cut.
      {kLargos[0], "W4X7YZ2AB", categoria::kGbShareCode, 1},
      {kLargos[1], "W4X7YZ2AB", categoria::kGbShareCode, -1},
      {kLargos[2], "W4X7YZ2AB", categoria::kGbShareCode, 1},
      {kLargos[3], "W4X7YZ2AB", categoria::kGbShareCode, -1},
      // A banking reference with digits after its label.
      {"Building society roll number ABC/12345", "ABC/12345", categoria::kIdentificador, 1},
      {"Building society roll number pending", "pending", categoria::kIdentificador, -1},
      // The label's last word is told by the word right before the number, whatever its
      // case, across up to four separators and no more.
      {"SORT CODE: 12-34-56", "12-34-56", categoria::kGbSortCode, 1},
      {"Sort code -- 12-34-56", "12-34-56", categoria::kGbSortCode, 1},
      {"Sort code --- 12-34-56", "12-34-56", categoria::kGbSortCode, -1},
      {"Sort codes 12-34-56", "12-34-56", categoria::kGbSortCode, -1},
      {"Sort cade 12-34-56", "12-34-56", categoria::kGbSortCode, -1},
      {"ACCOUNT NUMBER 12345678, SORT CODE 12-34-56", "12345678", categoria::kGbCuentaBancaria, 1},
      {"BANK DETAILS: 12-34-56 to the account 12345678", "12345678", categoria::kGbCuentaBancaria, 1},
      {"BUILDING SOCIETY ROLL NUMBER (ABC/12345)", "ABC/12345", categoria::kIdentificador, 1},
  };
  comprobar(casos, kBritanico);
}

TEST_F(BancaBritanicaPorPalabra, SoloConElPaqueteBritanico) {
  EXPECT_EQ(confianza("Sort code: 12-34-56", "12-34-56", categoria::kGbSortCode, kPaqueteIngles), -1);
}

TEST(BancaBritanicaEnLaEntrada, MotorTaparCubreSucursalCuentaYCodigoParaCompartir) {
  prueba::en_un_hilo_nuevo([] {
    const std::string texto = "Please pay to sort code 12-34-56, account number 87654321. Your share code is W4X 7YZ 2AB.";
    const std::string json = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("<null>");
    EXPECT_THAT(json, EndsWith(R"(,"output":"Please pay to sort code [GB_SORT_CODE_1], account number )"
                               R"([GB_ACCOUNT_NUMBER_1]. Your share code is [GB_SHARE_CODE_1]."})"));
  });
}

}  // namespace
}  // namespace motor
