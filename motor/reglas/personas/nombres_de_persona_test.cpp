/*
 * Pins the edges of the name shape tests and of the two tests that look for a given word just
 * before a position. The name and built-in-word cases are tables run row by row, and each failure
 * prints its row's text. The built-in-word rows rely on list entries, so changing that list can
 * turn a row.
 */
#include "motor/reglas/personas/nombres_de_persona.h"

#include <gtest/gtest.h>

#include <string>

namespace motor {
namespace {

TEST(PareceNombreDePersona, FormasDeUnNombreCompleto) {
  struct Caso {
    const char* texto;
    bool es_nombre;
  };
  // Fourteen words is the limit: twelve "de" between Ana and Ruiz pass, thirteen make fifteen
  // words and fail. Capitalised words must number two to six, so F passes and G fails. A lone
  // comma is stripped to nothing, which fails the whole text.
  const Caso casos[] = {
      {"Ana Ruiz", true},
      {"  Ana Ruiz.. ", true},
      {"Ana, Ruiz.", true},
      {"María de la Fuente", true},
      {"Ludwig van Beethoven", true},
      {"Santiago Ramón y Cajal", true},
      {"Pere i Joan", true},
      {"Ana", false},
      {"ana ruiz", false},
      {"Ana Ruiz 2", false},
      {"Ana R2uiz", false},
      {"Ana la", false},
      {"Ana Ruiz tiene", false},
      {"A B C D E F", true},
      {"A B C D E F G", false},
      {"Ana de de de de de de de de de de de de de Ruiz", false},
      {"Ana de de de de de de de de de de de de Ruiz", true},
      {"Ana , Ruiz", false},
      {"", false},
      {"محمد", true},
      {"م", false},
      {"Ελένη Παπαδοπούλου", true},
  };
  for (const Caso& c : casos) EXPECT_EQ(parece_nombre_de_persona(c.texto), c.es_nombre) << c.texto;
}

TEST(PareceNombreDePersona, EscrituraSinMayusculas) {
  EXPECT_TRUE(es_escritura_sin_mayusculas("محمد"));
  EXPECT_TRUE(es_escritura_sin_mayusculas("李小龙"));
  EXPECT_TRUE(es_escritura_sin_mayusculas("李·龙"));  // a middle dot is passed over
  EXPECT_FALSE(es_escritura_sin_mayusculas("李"));
  // The hyphen lies below U+00A0 and rejects the word, while the middle dot, U+00B7, is above it
  // and merely adds no letter.
  EXPECT_FALSE(es_escritura_sin_mayusculas("李-龙"));
  EXPECT_FALSE(es_escritura_sin_mayusculas("李'龙"));
  EXPECT_FALSE(es_escritura_sin_mayusculas("李a龙"));
  EXPECT_FALSE(es_escritura_sin_mayusculas("Ελένη"));
  EXPECT_FALSE(es_escritura_sin_mayusculas("李3龙"));
}

TEST(TerminaEnPalabra, SoloEnUnLimiteDePalabra) {
  EXPECT_TRUE(termina_en_palabra("la calle", "calle"));
  EXPECT_TRUE(termina_en_palabra("calle", "calle"));
  EXPECT_TRUE(termina_en_palabra("(Calle", "calle"));
  EXPECT_TRUE(termina_en_palabra("el Hôpital", "hopital"));
  // The walk back counts eight characters for "estacion" and skips the combining accent, so it
  // passes nine code points.
  EXPECT_TRUE(termina_en_palabra("la Estacio\u0301n", "estacion"));
  EXPECT_FALSE(termina_en_palabra("bocalle", "calle"));
  EXPECT_FALSE(termina_en_palabra("3calle", "calle"));
  EXPECT_FALSE(termina_en_palabra("alle", "calle"));
  // An entry ending in " il" is refused before any comparison, even when the text equals it.
  EXPECT_FALSE(termina_en_palabra("via il", "via il"));
}

TEST(TerminaEnPalabraDeTabla, LaPalabraJustoAntesDelTramo) {
  struct Caso {
    std::string texto;
    std::string tramo;
    bool tras_palabra;
  };
  const Caso casos[] = {
      {"Vivo en la Calle Federico García Lorca", "Federico", true},
      {"Ingresó en el HOSPITAL   Gregorio Marañón", "Gregorio", true},
      {"Ganó el Premio Miguel de Cervantes", "Miguel", true},
      {"Rue Victor Hugo, Paris", "Victor", true},
      {"Das Universität Heidelberg", "Heidelberg", true},
      {"Escribe a Ana Ruiz", "Ana", false},
      {"Ana Ruiz firma", "Ana", false},
      {"Lacalle Ana Ruiz", "Ana", false},
      {"Calle\nAna Ruiz", "Ana", false},
      {"la Estacio\u0301n Ana Ruiz", "Ana", true},  // a mark inside the word
      {"V\u00EDa\u0301 Ana Ruiz", "Ana", true},      // and after its last letter
      {"3via Ana Ruiz", "Ana", false},
      {"\u0301via Ana Ruiz", "Ana", false},          // a mark before the word joins it to what precedes
      {"Calle Ana Ruiz", "Ana", true},                // the word opens the text
      {"(Calle Ana Ruiz", "Ana", true},
      {"x-calle Ana Ruiz", "Ana", true},
      {"\u00D1calle Ana Ruiz", "Ana", false},         // a letter past ASCII joins the word
      {"Calle y Ana Ruiz", "Ana", false},
      {std::string(80, 'a') + " calle Ana Ruiz", "Ana", true},
      {std::string(80, 'a') + "calle Ana Ruiz", "Ana", false},  // longer than any entry
  };
  // The position is the first occurrence of `tramo`, so it must appear in `texto`: npos would
  // break the function's precondition.
  for (const Caso& c : casos)
    EXPECT_EQ(termina_en_palabra_de_tabla(c.texto, c.texto.find(c.tramo)), c.tras_palabra) << c.texto;
}

}  // namespace
}  // namespace motor
