/*
 * Checks the lookup against the built-in table: letter case does not change a word's position, and
 * absent words give none.
 */
#include "motor/texto/palabras_comunes.h"

#include <gtest/gtest.h>

namespace motor {
namespace {

TEST(PalabraComunIndexada, LaPalabraSeBuscaPlegadaYDaSuPosicion) {
  const auto grupo = es_palabra_comun_indexada("grupo");
  ASSERT_TRUE(grupo.has_value());
  // `grupo` holds a value by here, so a lookup that finds nothing fails too.
  EXPECT_EQ(es_palabra_comun_indexada("Grupo"), grupo);
  EXPECT_EQ(es_palabra_comun_indexada("GRUPO"), grupo);
  const auto banco = es_palabra_comun_indexada("Banco");
  ASSERT_TRUE(banco.has_value());
  EXPECT_NE(banco, grupo);
  EXPECT_FALSE(es_palabra_comun_indexada("Ana").has_value());
  EXPECT_FALSE(es_palabra_comun_indexada("").has_value());
}

}  // namespace
}  // namespace motor
