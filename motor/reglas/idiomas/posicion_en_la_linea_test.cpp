#include "motor/reglas/idiomas/posicion_en_la_linea.h"

#include <gtest/gtest.h>

#include <string>

namespace motor {
namespace {

TEST(PosicionEnLaLinea, AlPrincipio) {
  EXPECT_TRUE(al_principio_de_linea("Ana", 0));
  EXPECT_TRUE(al_principio_de_linea("x\n>> Ana", 5));
  EXPECT_TRUE(al_principio_de_linea("\u00a1Hola", 2));
  EXPECT_TRUE(al_principio_de_linea("\ufeff Ana", 4));
  EXPECT_TRUE(al_principio_de_linea("x\n\t\u00a0Ana", 5));
  EXPECT_FALSE(al_principio_de_linea("\u00bfQu\u00e9", 2));  // the inverted question mark is no filler
  EXPECT_FALSE(al_principio_de_linea("- Ana", 2));
  EXPECT_FALSE(al_principio_de_linea("Ana Ruiz", 4));
}

TEST(PosicionEnLaLinea, DentroDeLineaCorrida) {
  const std::string sesenta_y_tres(63, 'a');
  const std::string corta = "Ana " + sesenta_y_tres.substr(4);  // 63 characters
  EXPECT_FALSE(dentro_de_linea_de_texto_corrido(corta, 30));
  const std::string larga = corta + "b";  // 64
  EXPECT_TRUE(dentro_de_linea_de_texto_corrido(larga, 30));
  EXPECT_FALSE(dentro_de_linea_de_texto_corrido(larga, 0));
  // The line, not the text: a long line before a short one does not count.
  EXPECT_FALSE(dentro_de_linea_de_texto_corrido(larga + "\nAna Ruiz", larga.size() + 5));
  // A line feed's own position speaks of the line it ends.
  EXPECT_TRUE(dentro_de_linea_de_texto_corrido(larga + "\nAna", larga.size()));
  // Two spaces anywhere in the line, or dot leaders just before, refuse it.
  EXPECT_FALSE(dentro_de_linea_de_texto_corrido("a  " + larga, 40));
  EXPECT_FALSE(dentro_de_linea_de_texto_corrido("Cap\u00edtulo uno ...." + larga, 24));
  EXPECT_TRUE(dentro_de_linea_de_texto_corrido("Cap\u00edtulo uno ..." + larga, 24));
  EXPECT_FALSE(dentro_de_linea_de_texto_corrido("Cap\u00edtulo uno \u2026\u2026" + larga, 22));
}

}  // namespace
}  // namespace motor
