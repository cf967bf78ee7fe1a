#include "motor/reglas/idiomas/posicion_en_la_linea.h"

#include <gtest/gtest.h>

#include <string>

#include "motor/texto/plegado.h"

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

TEST(PosicionEnLaLinea, DobleEspacioDeCualquierAncho) {
  EXPECT_TRUE(tiene_doble_espacio("Nombre  Apellido"));
  EXPECT_TRUE(tiene_doble_espacio("Nombre \xC2\xA0" "Apellido"));  // a space and a no-break space
  EXPECT_TRUE(tiene_doble_espacio("a\xE2\x80\x83\xE3\x80\x80" "b"));  // an em space and an ideographic one
  EXPECT_FALSE(tiene_doble_espacio("Nombre \tApellido"));          // a tab is no space here
  EXPECT_FALSE(tiene_doble_espacio("Nombre \nApellido"));
  EXPECT_FALSE(tiene_doble_espacio("a b c"));
  EXPECT_FALSE(tiene_doble_espacio(""));
}

bool corrida(const std::string& texto, size_t posicion) {
  const SaltosDeLinea saltos(texto);
  return dentro_de_linea_corrida(texto, saltos, posicion);
}

// A line of exactly n characters, words apart by single spaces, the last one "ñ" so that
// characters and bytes differ.
std::string linea_de(size_t n) {
  std::string s;
  while (s.size() + 2 < n) s += s.empty() || s.back() == ' ' ? "a" : " ";
  if (s.back() == ' ') s += "a";
  while (s.size() + 1 < n) s += "b";
  return s + "\xC3\xB1";
}

TEST(PosicionEnLaLinea, LineaCorridaConElIndiceDeLineas) {
  const std::string corta = linea_de(63), larga = linea_de(64);
  ASSERT_EQ(contar_caracteres(corta), 63u);
  ASSERT_EQ(contar_caracteres(larga), 64u);
  for (size_t p = 0; p <= corta.size(); ++p) EXPECT_FALSE(corrida(corta, p)) << p;
  EXPECT_TRUE(corrida(larga, 30));
  EXPECT_FALSE(corrida(larga, 0));  // at its line's start
  // The line is the position's own, not its neighbours: a short line after a long one.
  EXPECT_FALSE(corrida(larga + "\nfin de la carta", larga.size() + 4));
  EXPECT_TRUE(corrida("corta\n" + larga + "\nfin", 6 + 30));
}

TEST(PosicionEnLaLinea, LineaCorridaNoEnTablasNiTrasPuntosGuia) {
  std::string tabla = linea_de(70);
  tabla.replace(41, 2, "  ");
  EXPECT_FALSE(corrida(tabla, 20));  // a double space anywhere on the line
  std::string con_no_separable = linea_de(70);
  con_no_separable.replace(41, 2, " \xC2\xA0");
  EXPECT_FALSE(corrida(con_no_separable, 20));
  std::string con_tab = linea_de(70);
  con_tab.replace(41, 2, " \t");
  EXPECT_TRUE(corrida(con_tab, 20));

  const std::string indice = "Capitulo primero de la obra, sus antecedentes y su desarrollo ..... 12";
  EXPECT_FALSE(corrida(indice, indice.size() - 2));  // after a leader
  const std::string elipsis = "Capitulo primero de la obra, sus antecedentes y su desarrollo \xE2\x80\xA6\xE2\x80\xA6 12";
  EXPECT_FALSE(corrida(elipsis, elipsis.size() - 2));
  const std::string tres = "Capitulo primero de la obra, sus antecedentes y su desarrollo ... 12";
  EXPECT_TRUE(corrida(tres, tres.size() - 2));  // three full stops are no leader
}

TEST(PosicionEnLaLinea, UnSaltoHablaDeLaLineaQueTermina) {
  const std::string larga = linea_de(70);
  EXPECT_TRUE(corrida(larga + "\ncorta", larga.size()));
  EXPECT_FALSE(corrida("corta\n" + larga, 5));
}

}  // namespace
}  // namespace motor
