// The name after a form of address on the real road: the Portuguese and Italian packs run
// the form-of-address rules before passes A and B, and the redaction entry point covers the
// name.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"

namespace motor {
namespace {

std::string tapado(std::string_view texto) { return prueba::salida_tapada_en_un_hilo_nuevo(texto); }

TEST(NombreTrasFormaDeTratamientoEnLaEntrada, ElTioYElAvvocato) {
  EXPECT_EQ(tapado("Falei ontem com o tio Joaquim Barros sobre o contrato."),
            "Falei ontem com o tio [PERSON_1] sobre o contrato.");
  EXPECT_EQ(tapado("Ho parlato ieri con l'avvocato Marco Ferretti del contratto."),
            "Ho parlato ieri con l'avvocato [PERSON_1] del contratto.");
}

// A second title after the form of address stays outside the name: the marker covers the
// name alone, not "Avv Marco Rossi".
TEST(NombreTrasFormaDeTratamientoEnLaEntrada, UnSegundoTituloQuedaFueraDelNombre) {
  const struct {
    std::string_view texto, esperado;
  } casos[] = {
      {"Ho incontrato il Sig. Avv Marco Rossi ieri.", "Ho incontrato il Sig. Avv [PERSON_1] ieri."},
      {"Ho incontrato il Sig. Dott Marco Rossi ieri.", "Ho incontrato il Sig. Dott [PERSON_1] ieri."},
      {"Falei com o Sr. Dr João Silva ontem.", "Falei com o Sr. Dr [PERSON_1] ontem."},
      {"Falei com a Sra. Dra. Ana Reis ontem.", "Falei com a Sra. Dra. [PERSON_1] ontem."},
  };
  for (const auto& c : casos) EXPECT_EQ(tapado(c.texto), c.esperado) << c.texto;
}

}  // namespace
}  // namespace motor
