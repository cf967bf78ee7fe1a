/*
 * Tests the alias and initials recognisers on short phrases, and the search for excluded words on
 * its own. Most cases go through one helper that tokenises the text, runs both recognisers at each
 * token and returns the person texts, so an expected empty string means that neither found a name.
 * One test calls the alias recogniser directly at a chosen token.
 */
#include "motor/reglas/idiomas/nombres_con_alias_e_iniciales.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/reglas/idiomas/nombres_de_prueba.h"

namespace motor {
namespace {

// Both recognisers at every token, as a pass calls them; the texts of the person spans.
std::string por_cada_token(const std::string& texto) {
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  std::vector<Tramo> tramos;
  for (size_t i = 0; i < fichas.size(); ++i) {
    nombre_con_alias_entre_parentesis(texto, fichas, i, tramos);
    nombre_con_iniciales(texto, fichas, i, tramos);
  }
  return textos_de_personas(texto, tramos);
}

TEST(NombreConAliasEntreParentesis, ElAliasEsUnaDeLasPalabras) {
  struct Caso {
    std::string texto, esperado;
  };
  // The accented letters and curly or angled marks are written as UTF-8 bytes, so the cases do not
  // depend on the encoding of the source.
  const Caso casos[] = {
      {"between John Michael Smith (hereinafter \"Smith\") and", "John Michael Smith"},
      {"between John Michael Smith (hereinafter 'the Consultant') and", ""},
      {"between John Smith (hereinafter \"Smith\") and", ""},  // two words only
      {"entre Ana Ruiz P\xC3\xA9rez (en adelante, \xC2\xABRuiz\xC2\xBB) y", "Ana Ruiz P\xC3\xA9rez"},
      {"between John Michael Smith (the \xE2\x80\x9CSmith\") and", "John Michael Smith"},  // curly opens, straight closes
      {"between John Michael Smith (hereinafter \"Smith\" and", ""},                       // no closing parenthesis
      {"between Acme Widgets Ltd (hereinafter \"Acme\") and", ""},
      {"between Acme Widgets LTD (hereinafter \"Acme\") and", ""},
      {"between The Big Company (hereinafter \"Company\")", ""},  // a common word in the run
  };
  for (const Caso& c : casos) EXPECT_EQ(por_cada_token(c.texto), c.esperado) << c.texto;
}

TEST(NombreConAliasEntreParentesis, SoloDesdeLaPrimeraPalabraDeLaRacha) {
  const std::string texto = "Dr John Michael Smith (hereinafter \"Smith\")";
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  std::vector<Tramo> tramos;
  // Token 2 is "Michael". "John" before it is capitalised and joined by a simple gap, so the call
  // returns before it reads the parenthesis.
  nombre_con_alias_entre_parentesis(texto, fichas, 2, tramos);
  EXPECT_TRUE(tramos.empty());
}

TEST(NombreConIniciales, IncialesConPuntoYApellido) {
  struct Caso {
    std::string texto, esperado;
  };
  // The "Ruiz. Luego" and "Paz. Luego" cases differ only in the surname's length, four characters
  // against three. The first also shows that a full stop keeps the next capitalised word from
  // becoming a second surname.
  const Caso casos[] = {
      {"written by J.R. Tolkien in", "J.R. Tolkien"},
      {"written by J.R.R. Tolkien in", "J.R.R. Tolkien"},
      {"written by A.B.C.D. Tolkien in", ""},  // four initials
      {"the U.S. Army said", ""},
      {"S.A. Madrid", ""},
      {"Sociedad de C.V. Madrid", ""},
      {"firma de R.L. Madrid", ""},
      {"firma A.B. Nr 5", ""},
      {"firma A.B. Ruiz P\xC3\xA9rez", "A.B. Ruiz P\xC3\xA9rez"},
      {"firma A.B. Ruiz, S.L.", ""},
      {"firma A.B. Ruiz. Luego", "A.B. Ruiz"},
      {"firma A.B. Paz. Luego", ""},  // a short surname followed by a full stop
      {"firma J. R. Tolkien", ""},    // initials apart are runs of the name passes, not dotted initials
  };
  for (const Caso& c : casos) EXPECT_EQ(por_cada_token(c.texto), c.esperado) << c.texto;
}

TEST(HayPalabraExcluidaTrasEspacios, SoloLosPrimerosEspacios) {
  EXPECT_TRUE(hay_palabra_excluida_tras_espacios(" Ruiz y Cia GmbH", 6));
  // "GmbH" follows the eighth space, beyond the six that are looked at.
  EXPECT_FALSE(hay_palabra_excluida_tras_espacios(" a b c d e f g GmbH", 6));
  EXPECT_FALSE(hay_palabra_excluida_tras_espacios("GmbH", 6));
}

}  // namespace
}  // namespace motor
