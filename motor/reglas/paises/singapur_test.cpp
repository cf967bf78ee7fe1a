// Singapore identifiers: the check characters, and the per-word block through the rule
// orchestrator with the English pack on and off, and one number through motor_tapar.
#include "motor/reglas/paises/singapur.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/reglas/paises/casos_de_las_reglas.h"

namespace motor {
namespace {

using ::testing::EndsWith;

constexpr uint32_t kIngles = 0x001;

TEST(ComprobacionesDeSingapur, LetrasYCaracteresDeControl) {
  struct Identidad {
    char primera;
    std::string_view cifras;
    char letra;
  } const identidades[] = {
      {'S', "1234567", 'D'}, {'T', "1234567", 'J'}, {'F', "1234567", 'N'},
      {'G', "1234567", 'X'}, {'M', "1234567", 'K'},
  };
  for (const auto& c : identidades) EXPECT_EQ(paises::letra_de_control_de_identidad(c.primera, c.cifras), c.letra);
  EXPECT_FALSE(paises::letra_de_control_de_identidad('A', "1234567").has_value());
  EXPECT_FALSE(paises::letra_de_control_de_identidad('S', "123456").has_value());

  struct Entidad {
    std::string_view numero;
    bool valido;
  } const entidades[] = {
      {"197401143C", true},  {"197401143D", false}, {"197401153C", false},
      {"53012345B", true},   {"53012345C", false},  {"T08LL0001K", true},
      {"T08LL0001A", false}, {"AAAAAAAAAG", true},  // a weighted sum below 5: the remainder plus 11
      {"T08LI0001K", false},  // I is not in the alphabet
      {"19740114C", false},  {"1974011430C", false},
  };
  for (const auto& c : entidades) EXPECT_EQ(paises::control_de_entidad_valido(c.numero), c.valido) << c.numero;

  EXPECT_EQ(paises::letra_de_control_de_matricula("SBA", "1234"), 'G');
  EXPECT_EQ(paises::letra_de_control_de_matricula("BA", "1234"), 'G');  // only the last two letters count
}

class IdentificadoresDeSingapur : public CasosDeLasReglas {};

TEST_F(IdentificadoresDeSingapur, PorLaCadenaDeLaPalabra) {
  const CasoDeTramo casos[] = {
      {"NRIC: S1234567D", "S1234567D", categoria::kSgNric, 2},
      {"NRIC: S1234567E", "S1234567E", categoria::kSgNric, 1},  // a wrong letter after a keyword
      {"NRIC: T1234567J", "T1234567J", categoria::kSgNric, 2},
      {"NRIC: S1234567J", "S1234567J", categoria::kSgNric, 1},  // the T letter on an S number
      {"FIN G1234567X issued", "G1234567X", categoria::kSgNric, 2},
      {"Please send S1234567D today", "S1234567D", categoria::kSgNric, -1},  // no keyword, no Singapore signal
      {"Our office in Singapore has S1234567D on file", "S1234567D", categoria::kSgNric, 1},
      {"NRIC: SXXXX567D", "SXXXX567D", categoria::kSgNric, 1},
      {"Please send SXXXX567D today", "SXXXX567D", categoria::kSgNric, -1},
      {"NRIC: S1234567D", "S1234567D", categoria::kSgNric, -1, 0x004},  // without the English pack
      {"UEN 197401143C", "197401143C", categoria::kSgUen, 2},
      {"UEN 197401143D", "197401143D", categoria::kSgUen, 1},
      {"Company 197401143C here", "197401143C", categoria::kSgUen, -1},
      {"Registered in Singapore, 197401143C", "197401143C", categoria::kSgUen, 1},
      {"Registered in Singapore, 53012345B", "53012345B", categoria::kSgUen, -1},  // the business form needs a keyword
      {"UEN 53012345B", "53012345B", categoria::kSgUen, 2},
      {"Entity T08LL0001K", "T08LL0001K", categoria::kSgUen, 2},
      {"GST Reg No: M2-1234567-8", "M2-1234567-8", categoria::kSgUen, 1},
      {"UEN M2-1234567-8", "M2-1234567-8", categoria::kSgUen, -1},  // a GST number needs the word GST
      {"Vehicle SBA 1234 G", "SBA 1234 G", categoria::kSgMatricula, 2},
      {"Vehicle SBA1234G", "SBA1234G", categoria::kSgMatricula, 2},
      {"Vehicle SBA 1234 A", "SBA 1234 A", categoria::kSgMatricula, 1},
      {"Vehicle SBA 0234 G", "SBA 0234 G", categoria::kSgMatricula, -1},  // digits never begin with 0
      {"Seen SBA 1234 G", "SBA 1234 G", categoria::kSgMatricula, -1},
      {"10 Bayfront Avenue, Singapore 018956", "018956", categoria::kDireccion, 1},
      {"10 Bayfront Avenue S(018956)", "018956", categoria::kDireccion, 1},
      {"Postal code 018956", "018956", categoria::kDireccion, 1},
      {"Singapore018956", "Singapore018956", categoria::kDireccion, -1},
  };
  comprobar(casos, kIngles);
}

TEST(IdentificadoresDeSingapurEnLaEntrada, MotorTaparCubreElNric) {
  prueba::en_un_hilo_nuevo([] {
    const std::string texto = "Applicant NRIC S1234567D, UEN 197401143C";
    const std::string json = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("<null>");
    EXPECT_THAT(json, EndsWith(R"(,"output":"Applicant NRIC [SG_NRIC_1], UEN [SG_UEN_1]"})"));
  });
}

}  // namespace
}  // namespace motor
