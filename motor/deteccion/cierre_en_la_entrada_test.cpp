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
      // 3.169 step 1: the number after the branch code and an account label.
      {"BSB: 062-000 Account: 12345678", "BSB: [AU_BSB_1] Account: [AU_BANK_ACCOUNT_1]"},
      // 3.181 company phrase: the name before "plc", the line's label left out.
      {"Entity: Carrington Foods plc", "Entity: [ORGANIZATION_1] plc"},
  };
  for (const Caso& c : kCasos)
    prueba::en_un_hilo_nuevo([&] {
      const std::string json = prueba::tomar(motor_tapar(prueba::bytes(c.texto), c.texto.size())).value_or("");
      EXPECT_EQ(salida_de(json), c.tapado) << c.texto;
    });
}

}  // namespace
}  // namespace motor
