#include "motor/texto/exclusiones_de_segundo_apellido.h"

#include <gtest/gtest.h>

namespace motor {
namespace {

TEST(ExclusionesDeSegundoApellido, LaPalabraSeBuscaTalComoEstaEscrita) {
  for (const char* palabra : {"UGT", "SL", "Cía", "CÍA", "XIV", "CiU", "Hnos"})
    EXPECT_TRUE(en_exclusiones_de_segundo_apellido(palabra)) << palabra;
  // Another case or a stray byte is another word; a surname is none of them.
  for (const char* palabra : {"ugt", "Ugt", "Sl", "CIU", "UGT ", "Ferrer", ""})
    EXPECT_FALSE(en_exclusiones_de_segundo_apellido(palabra)) << palabra;
}

}  // namespace
}  // namespace motor
