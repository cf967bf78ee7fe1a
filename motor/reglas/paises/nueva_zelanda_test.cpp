// New Zealand identifiers: the IRD, NZBN and NHI checks and the block of the word loop.
#include "motor/reglas/paises/nueva_zelanda.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/deteccion/orquestador.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/paises/casos_de_las_reglas.h"

namespace motor {
namespace {

using ::testing::EndsWith;

class NuevaZelandaPorPalabra : public CasosDeLasReglas {};

TEST(NumerosDeNuevaZelanda, DigitosYLetrasDeControl) {
  struct Caso {
    bool (*comprobar)(std::string_view) noexcept;
    std::string_view numero;
    bool valido;
  };
  const Caso casos[] = {
      {ird_valido, "49091850", true},    // read as 049091850
      {ird_valido, "049091850", true},
      {ird_valido, "49091851", false},
      {ird_valido, "49091860", false},
      {ird_valido, "100000131", true},   // the first weighting gives 10, the second 1
      {ird_valido, "100000130", false},
      {ird_valido, "100010640", false},  // both weightings give 10: no check digit fits
      {ird_valido, "1234567", false},
      {nzbn_valido, "9429041234563", true},
      {nzbn_valido, "9429041234564", false},
      {nzbn_valido, "942904123456", false},
      {nhi_valido, "ZAC5361", true},
      {nhi_valido, "ZAC5362", false},
      {nhi_valido, "ZBC5361", false},
      {nhi_valido, "AAC1230", false},  // a weighted sum that is a multiple of 11 has no check digit
      {nhi_valido, "AAC1231", false},
      {nhi_valido, "ZBN77VL", true},   // the new layout's check letter
      {nhi_valido, "ZBN77VM", false},
      {nhi_valido, "ZIA1234", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(c.comprobar(c.numero), c.valido) << c.numero;
}

TEST_F(NuevaZelandaPorPalabra, NumerosConSuPalabraClave) {
  const CasoDeTramo casos[] = {
      {"IRD 49-091-850", "49-091-850", categoria::kNzIrd, 2},
      {"IRD 49-091-851", "49-091-851", categoria::kNzIrd, 1},
      {"IRD number: 049-091-850", "049-091-850", categoria::kNzIrd, 2},
      {"GST 49 091 850 registered", "49 091 850", categoria::kNzIrd, 2},
      {"Our tax number 49091850", "49091850", categoria::kNzIrd, 2},
      {"ird 49091850", "49091850", categoria::kNzIrd, 2},
      {"IRD\n49091850", "49091850", categoria::kNzIrd, -1},
      {"Invoice 49091850", "49091850", categoria::kNzIrd, -1},
      {"Call IRD on 49091850", "49091850", categoria::kNzIrd, -1},  // the department's line, not a number of a person
      {"IRD 7 49091850", "49091850", categoria::kNzIrd, -1},         // a digit group glued on by one space
      {"IRD +49091850", "49091850", categoria::kNzIrd, -1},
      {"IRD 49  091 850", "49  091 850", categoria::kNzIrd, -1},
      {"IRD 100010640", "100010640", categoria::kNzIrd, 1},
      {"NZBN 9429041234563", "9429041234563", categoria::kNzNzbn, 2},
      {"Business number 94 2904 1234 563", "94 2904 1234 563", categoria::kNzNzbn, 2},
      {"NZBN 9429041234564", "9429041234564", categoria::kNzNzbn, 1},
      {"NZBN 9529041234563", "9529041234563", categoria::kNzNzbn, -1},
      {"Reference 9429041234563", "9429041234563", categoria::kNzNzbn, -1},
      {"NHI ZAC5361", "ZAC5361", categoria::kNzNhi, 2},
      {"NHI ZAC5362", "ZAC5362", categoria::kNzNhi, 1},
      {"Patient NHI number: ZBN77VL", "ZBN77VL", categoria::kNzNhi, 2},
      {"National health index ZAC5361", "ZAC5361", categoria::kNzNhi, 2},
      {"NHI ZIA1234", "ZIA1234", categoria::kNzNhi, -1},
      {"nhi ZAC5361", "ZAC5361", categoria::kNzNhi, 2},
      {"Code ZAC5361", "ZAC5361", categoria::kNzNhi, -1},
  };
  comprobar(casos, kPaqueteIngles);
}

TEST_F(NuevaZelandaPorPalabra, MatriculasSoloConSenalesDelPais) {
  const CasoDeTramo casos[] = {
      {"Auckland, rego ABC123", "ABC123", categoria::kNzMatricula, 2},
      {"Auckland, rego AB-1234", "AB-1234", categoria::kNzMatricula, 2},
      {"Auckland, number plate ABC 123", "ABC 123", categoria::kNzMatricula, 2},
      {"Auckland, plate MYCAR", "MYCAR", categoria::kNzMatricula, 2},
      {"Auckland, the car MYCAR", "MYCAR", categoria::kNzMatricula, 2},
      {"Auckland, owner MYCAR", "MYCAR", categoria::kNzMatricula, -1},
      {"Auckland, rego ABCD123", "ABCD123", categoria::kNzMatricula, -1},
      {"Auckland, code ABC123", "ABC123", categoria::kNzMatricula, -1},
      {"Sydney, rego ABC123", "ABC123", categoria::kNzMatricula, -1},  // no sign of New Zealand
  };
  comprobar(casos, kPaqueteIngles);
}

TEST_F(NuevaZelandaPorPalabra, SoloConElPaqueteIngles) {
  EXPECT_EQ(confianza("IRD 49-091-850", "49-091-850", categoria::kNzIrd, kPaqueteEspanol), -1);
}

// The block picks its checks by each word's shape when the run has the shapes: every
// form it takes, and the words next to them, give what they give without the shapes.
TEST(NuevaZelandaConFormas, LasFormasEligenLasMismasComprobaciones) {
  const std::vector<std::string> con_formas = comprobar_con_y_sin_formas(
      nueva_zelanda_de_la_palabra,
      {"IRD 49-091-850", "IRD number: 049-091-850", "GST 49 091 850 registered", "Our tax number 49091850 and 049091850",
       "NZBN 9429041234563", "Business number 94 2904 1234 563", "NHI ZAC5361 and ZBN77VL",
       "Auckland depot: rego ABC123, plate AB 1234, rego MYCAR, rego mycar", "Wellington rego ABC 123",
       "IRD 7 49091850", "12 345 6789 94 13"});
  EXPECT_EQ(con_formas[0], "[49-091-850]c" + std::to_string(categoria::kNzIrd) + "/2 ");
  EXPECT_EQ(con_formas[4], "[9429041234563]c" + std::to_string(categoria::kNzNzbn) + "/2 ");
  EXPECT_EQ(con_formas[10], "");
  EXPECT_EQ(con_formas[5], "[94 2904 1234 563]c" + std::to_string(categoria::kNzNzbn) + "/2 ");
}

TEST(NuevaZelandaEnLaEntrada, MotorTaparCubreElIrdYElNhi) {
  prueba::en_un_hilo_nuevo([] {
    const std::string texto = "Patient NHI ZAC5361, IRD 49-091-850.";
    const std::string json = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("<null>");
    EXPECT_THAT(json, EndsWith(R"(,"output":"Patient NHI [NZ_NHI_1], IRD [NZ_IRD_1]."})"));
  });
}

// The "output" of a redaction answer, which is released.
std::string salida_de(uint8_t* respuesta) {
  const std::string json = prueba::tomar(respuesta).value_or("<null>");
  const std::string clave = "\"output\":\"";
  const size_t p = json.find(clave);
  if (p == std::string::npos || !json.ends_with("\"}")) return "<none> " + json;
  return json.substr(p + clave.size(), json.size() - 2 - (p + clave.size()));
}

// One buffer redacted three times in one conversation, overwritten in place in between by a
// text of the same length, alike in far more than its first and last 256 bytes and apart
// only in the middle: the place name that points to New Zealand and the plate. Every answer
// is the one its text gets alone, in a conversation of its own.
TEST(NuevaZelandaEnLaEntrada, UnBufferReescritoSeTapaSegunSuTexto) {
  const std::string antes(300, '.'), despues(300, '.');
  const std::string con_senal = antes + " Auckland, rego ABC123. " + despues;
  const std::string sin_senal = antes + " Brisbane, rego XYZ789. " + despues;
  const std::string con_senal_tapado = antes + " Auckland, rego [NZ_PLATE_1]. " + despues;
  ASSERT_EQ(con_senal.size(), sin_senal.size());

  for (const auto& [texto, tapado] : {std::pair{con_senal, con_senal_tapado}, std::pair{sin_senal, sin_senal}})
    prueba::en_un_hilo_nuevo([&] { EXPECT_EQ(salida_de(motor_tapar(prueba::bytes(texto), texto.size())), tapado); });

  prueba::en_un_hilo_nuevo([&] {
    std::string bufer = con_senal;
    const auto tapar = [&](const std::string& texto) {
      std::copy(texto.begin(), texto.end(), bufer.begin());
      return salida_de(motor_tapar(prueba::bytes(bufer), bufer.size()));
    };
    EXPECT_EQ(tapar(con_senal), con_senal_tapado);
    EXPECT_EQ(tapar(sin_senal), sin_senal);
    EXPECT_EQ(tapar(con_senal), con_senal_tapado);
  });
}

}  // namespace
}  // namespace motor
