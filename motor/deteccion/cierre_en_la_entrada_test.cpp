// The closing stages seen through the entry point: the exact redacted text of short texts
// whose values only the post-passes and the closing steps settle.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"

namespace motor {
namespace {

std::string salida_de(std::string_view json) {
  const size_t p = json.rfind("\"output\":\"");
  if (p == std::string_view::npos) return {};
  std::string s(json.substr(p + 10));
  if (s.size() >= 2) s.resize(s.size() - 2);  // the closing quote and brace
  return s;
}

TEST(CierreEnLaEntrada, TheClosingStagesSettleTheseValues) {
  struct Caso {
    std::string_view texto, tapado;
  };
  constexpr Caso kCasos[] = {
      // An Australian account number: the number after a branch code and an account label.
      {"BSB: 062-000 Account: 12345678", "BSB: [AU_BSB_1] Account: [AU_BANK_ACCOUNT_1]"},
      // A company phrase: the name before "plc" is the organisation, the line's label left out.
      {"Entity: Carrington Foods plc", "Entity: [ORGANIZATION_1] plc"},
      // The unit or floor part before a street belongs to the address.
      {"Apt 3B, 120 Main Street, Springfield, IL 62704", "[ADDRESS_1]"},
      {"Dirección: Piso 3, Calle Mayor 5, 28013 Madrid", "Dirección: [ADDRESS_1]"},
  };
  for (const Caso& c : kCasos)
    prueba::en_un_hilo_nuevo([&] {
      const std::string json = prueba::tomar(motor_tapar(prueba::bytes(c.texto), c.texto.size())).value_or("");
      EXPECT_EQ(salida_de(json), c.tapado) << c.texto;
    });
}

}  // namespace
}  // namespace motor
