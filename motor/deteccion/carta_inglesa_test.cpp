// An English letter through the redaction entry point, on a thread of its own so that no
// earlier text's names are known.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "motor/deteccion/llamada_de_prueba.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"

namespace motor {
namespace {

std::string salida(const std::string& json) {
  const size_t p = json.find("\"output\":\"");
  if (p == std::string::npos || json.size() < p + 12) return "<none>";
  return json.substr(p + 10, json.size() - 2 - (p + 10));
}

std::string tapado(std::string_view texto) {
  std::string r;
  prueba::en_un_hilo_nuevo([&] { r = salida(prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("")); });
  return r;
}

TEST(CartaInglesa, RemitenteDestinatarioDireccionYFirmaTapados) {
  const std::string texto =
      "Mr Thomas Whitfield\n\nDear Mr Whitfield,\n\nA/Prof. Jane Doe and Professor Mark Lee will call you at "
      "10 Downing Street, London SW1A 2AA on Monday.\n\n"
      "Kind regards,\nJohn Smith\n";
  EXPECT_EQ(tapado(texto),
            "Mr [PERSON_1]\\n\\nDear Mr [PERSON_1],\\n\\nA/Prof. [PERSON_2] and Professor [PERSON_3] will call you at "
            "[ADDRESS_1] on Monday."
            "\\n\\nKind regards,\\n[PERSON_4]\\n");
}

}  // namespace
}  // namespace motor
