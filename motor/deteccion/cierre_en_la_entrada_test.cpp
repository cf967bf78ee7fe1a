// The closing stages seen through the entry point: the exact redacted text of short texts
// whose values only the post-passes and the closing steps settle.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"

namespace motor {
namespace {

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
  for (const Caso& c : kCasos) EXPECT_EQ(prueba::salida_tapada_en_un_hilo_nuevo(c.texto), c.tapado) << c.texto;
}

}  // namespace
}  // namespace motor
