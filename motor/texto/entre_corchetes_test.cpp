/*
 * Runs entre_corchetes on small texts and checks whether a span of byte offsets counts as inside a
 * bracketed placeholder. A table of named cases covers what may stand between the brackets; the
 * tests after it cover the reach of the search, the bytes met on the way and the spans refused at
 * once. The window tests pad with spaces, which are trimmed before the content is judged, so one
 * distance or one changed byte decides each answer. The tests share no state.
 */
#include "motor/texto/entre_corchetes.h"

#include <gtest/gtest.h>

#include <string>

namespace motor {
namespace {

struct Caso {
  const char* nombre;
  std::string texto;
  std::string tramo;  // the span: the first occurrence of this text
  bool esperado;
};

TEST(EntreCorchetes, MarcadoresDePosicionDePlantilla) {
  // Both stay within reach of the brackets and hold mask characters only, so the character count
  // alone separates them.
  const std::string x40(40, 'x'), x41(41, 'x');
  // A last word of one to three digits is dropped before the rest is judged: "label 2" leaves
  // "label" and passes, "12" leaves nothing and fails, and "label 2024" keeps its number, which is
  // no word of letters.
  const Caso casos[] = {
      {"todo el marcador con corchetes", "DNI: [XXXX] fin", "[XXXX]", true},
      {"las letras de dentro", "DNI: [XXXX] fin", "XXXX", true},
      {"asteriscos", "clave [*****]", "**", true},
      {"puntos", "[....]", "..", true},
      {"rayas bajas", "firma: [____]", "____", true},
      {"equis con guiones", "[X-X-X]", "X-X", true},
      {"punto medio", "[\xC2\xB7\xC2\xB7\xC2\xB7]", "\xC2\xB7", true},
      {"palabras en minusculas", "Firmado: [nombre y apellidos]", "nombre", true},
      {"rotulo numerado", "[campo 12]", "campo", true},
      {"rotulo numerado entero", "Ver [label 2] abajo", "[label 2]", true},
      {"el numero del rotulo", "[label 2]", "2", true},
      {"un numero de cuatro cifras no se quita", "[label 2024]", "label", false},
      {"un numero que no es el ultimo", "[label 2 x]", "label", false},
      {"solo un numero con espacios", "[ 12 ]", "12", false},
      {"palabras en mayusculas iniciales que no son comunes", "[Name des Kunden]", "des", false},
      {"rotulo con acentos", "[teléfono]", "teléfono", true},
      {"solo un numero", "[12]", "12", false},
      {"una cifra dentro de la palabra", "[cliente2]", "cliente2", false},
      {"un nombre en mayusculas iniciales", "[Ana Pérez]", "Ana", false},
      {"una palabra comun en mayusculas iniciales", "[Banco 2]", "Banco", true},
      {"un salto de linea entre corchetes", "[nombre\n y apellidos]", "nombre", false},
      {"sin corchete de cierre", "[nombre y apellidos", "nombre", false},
      {"un cierre entre el tramo y la apertura", "[x] nombre]", "nombre", false},
      {"una apertura entre el tramo y el cierre", "[nombre [x]", "nombre", false},
      {"un corchete dentro del tramo", "[ab]cd]", "ab]cd", false},
      {"40 caracteres", "[" + x40 + "]", "xx", true},
      {"41 caracteres", "[" + x41 + "]", "xx", false},
      {"espacios alrededor del contenido", "[ x ]", "x", true},
      {"solo espacios", "[   ]", " ", false},
  };
  for (const Caso& c : casos) {
    const size_t inicio = c.texto.find(c.tramo);
    // Stops the test when a row's span is not in its text; npos plus the span's size would wrap
    // round to a meaningless end.
    ASSERT_NE(inicio, std::string::npos) << c.nombre;
    EXPECT_EQ(entre_corchetes(c.texto, inicio, inicio + c.tramo.size()), c.esperado) << c.nombre;
  }
}

TEST(EntreCorchetes, LasVentanasSonDe48BytesAntesYDespues) {
  // Spaces are trimmed from the content, so only the distance to the brackets decides.
  const std::string antes_48 = "[" + std::string(47, ' ') + "x]";
  // The "x" is at 49, so the search starts at 49 - 48 = 1 and misses the "[" at 0.
  const std::string antes_49 = "[" + std::string(48, ' ') + "x]";
  EXPECT_TRUE(entre_corchetes(antes_48, 48, 49)) << "the opening bracket 48 bytes before";
  EXPECT_FALSE(entre_corchetes(antes_49, 49, 50)) << "the opening bracket 49 bytes before";
  const std::string despues_48 = "[x" + std::string(47, ' ') + "]";
  // The span ends at 2, so the search covers bytes 2 to 49, and this "]" is at 50.
  const std::string despues_49 = "[x" + std::string(48, ' ') + "]";
  EXPECT_TRUE(entre_corchetes(despues_48, 1, 2)) << "the closing bracket within 48 bytes";
  EXPECT_FALSE(entre_corchetes(despues_49, 1, 2)) << "the closing bracket past 48 bytes";
}

// A line feed or a stray bracket anywhere between the span and either bracket of its
// 48-byte windows leaves it outside any placeholder; a space there does not.
TEST(EntreCorchetes, UnSaltoOUnCorcheteEnCualquierLugarDeLaVentanaLaCorta) {
  for (const char medio : {' ', ']', '[', '\n'}) {
    // Moves the byte through all 47 spaces, so that it falls at each place of the sixteen-byte
    // blocks the search may read.
    for (size_t a = 0; a <= 46; ++a) {
      std::string antes = "[" + std::string(47, ' ') + "x]";
      antes[1 + a] = medio;
      const bool abre_dentro = medio == '[';  // a nearer "[" opens the placeholder instead
      EXPECT_EQ(entre_corchetes(antes, 48, 49), medio == ' ' || abre_dentro)
          << "before, at " << a << " '" << medio << "'";
      std::string despues = "[x" + std::string(47, ' ') + "]";
      despues[2 + a] = medio;
      const bool cierra_dentro = medio == ']';  // a nearer "]" closes it instead
      EXPECT_EQ(entre_corchetes(despues, 1, 2), medio == ' ' || cierra_dentro)
          << "after, at " << a << " '" << medio << "'";
    }
  }
}

TEST(EntreCorchetes, TramosLargosVaciosOFueraDelTextoNo) {
  const std::string t = "[" + std::string(45, 'x') + "]";
  // The length limit is strict: 44 - 1 = 43 is already refused, before any bracket is looked for.
  EXPECT_FALSE(entre_corchetes(t, 1, 44)) << "43 bytes";
  EXPECT_TRUE(entre_corchetes("[" + std::string(40, 'x') + "]", 1, 41)) << "40 bytes";
  EXPECT_FALSE(entre_corchetes("[xx]", 2, 2));
  EXPECT_FALSE(entre_corchetes("[xx]", 3, 9));
  EXPECT_FALSE(entre_corchetes("", 0, 1));
  EXPECT_FALSE(entre_corchetes("[é]", 2, 3)) << "inside a character";
}

}  // namespace
}  // namespace motor
