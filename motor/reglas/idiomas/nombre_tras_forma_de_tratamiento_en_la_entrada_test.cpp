// A name after a form of address, through the whole road: the Portuguese and Italian rows
// of the orchestrator run the form-of-address rules after passes A and B, and the redaction
// entry point covers the name.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"

namespace motor {
namespace {

std::string tapado(std::string_view texto) {
  std::string r;
  prueba::en_un_hilo_nuevo([&] {
    const std::string json = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("");
    const size_t p = json.find("\"output\":\"");
    r = p == std::string::npos ? "<none>" : json.substr(p + 10, json.size() - 2 - (p + 10));
  });
  return r;
}

TEST(NombreTrasFormaDeTratamientoEnLaEntrada, ElTioYElAvvocato) {
  EXPECT_EQ(tapado("Falei ontem com o tio Joaquim Barros sobre o contrato."),
            "Falei ontem com o tio [PERSON_1] sobre o contrato.");
  EXPECT_EQ(tapado("Ho parlato ieri con l'avvocato Marco Ferretti del contratto."),
            "Ho parlato ieri con l'avvocato [PERSON_1] del contratto.");
}

}  // namespace
}  // namespace motor
