#include "motor/reglas/reconocedores/nombres_en_contexto.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "motor/datos/codigos_de_categoria.h"
#include "motor/reglas/reconocedores/fichas_de_palabras.h"

namespace motor {
namespace {

std::string nombres(std::string_view texto, std::vector<Tramo> previos = {}) {
  const std::vector<TramoDePalabra> fichas = tokens_de_palabras_y_cifras(texto);
  std::vector<Tramo> salida;
  detectar_nombres_en_contexto(texto, fichas, previos, salida);
  std::string r;
  for (const Tramo& t : salida) {
    EXPECT_EQ(t.categoria, categoria::kPersona);
    if (!r.empty()) r += "|";
    r += std::string(texto.substr(t.inicio, t.fin - t.inicio));
  }
  return r;
}

TEST(NombresEnContexto, UnaRachaCapitalizadaTrasUnaPalabraDeContexto) {
  struct Caso {
    const char* texto;
    const char* esperado;
  };
  const Caso casos[] = {
      {"Zubiri Olabarria vino", ""},  // no context word at the start of a text
      {"dice García López", "García López"},
      {"dice Zubiri Olabarria", ""},  // an ordinary word needs a name of the tables in the run
      {"el proyecto Tormentas junto al río", ""},
      {"dice García López Martínez Rodríguez", "García López Martínez"},  // three at most
      {"dice Juan R. Zubiri", "Juan R. Zubiri"},
      {"dice R. García", ""},  // an initial does not open a run
      {"dice García de la", "García"},
      {"dice de García", ""},
      {"la paciente Sra. Zubiri llegó", "Zubiri"},
      {"habló con su hija. Zubiri llegó", "Zubiri"},  // a role word is never separated
      {"lo dice.\nGarcía llegó", ""},
      {"lo dice.\nJuan García llegó", "Juan García"},  // a known given name and two words
      {"vivo en García", ""},                           // a weak context word needs a known name
      {"vivo en Juan García", "Juan García"},
      {"la calle García López", ""},
      {"firmado por Zubiri Olabarria", "Zubiri Olabarria"},
      {"dice García y López", "García|López"},
      {"dice García, y López", "García"},
      {"los pacientes Zubiri, Olabarria y Etxeberria", "Zubiri|Olabarria|Etxeberria"},
      {"la paciente Zubiri (de Bilbao), Olabarria", "Zubiri|Olabarria"},
      // A capital past ASCII opens a run as an ASCII one does; a small letter past ASCII or a
      // number opens none, and a run may end the text.
      {"dice \u00C1lvaro Garc\u00EDa", "\u00C1lvaro Garc\u00EDa"},
      {"dice \u00E1lvaro Garc\u00EDa", ""},
      {"dice 12 Garc\u00EDa", ""},
      {"firmado por \u00D3scar", "\u00D3scar"},
  };
  for (const Caso& c : casos) EXPECT_EQ(nombres(c.texto), c.esperado) << c.texto;
}

TEST(NombresEnContexto, UnTramoPrevioLoImpideSalvoUnaPersonaDentro) {
  const std::string_view texto = "dice Garcia Olabarria";
  EXPECT_EQ(nombres(texto, {Tramo{5, 11, categoria::kPersona, 1, 0}}), "Garcia Olabarria");
  EXPECT_EQ(nombres(texto, {Tramo{5, 21, categoria::kPersona, 1, 0}}), "");
  EXPECT_EQ(nombres(texto, {Tramo{5, 11, categoria::kOrganizacion, 1, 0}}), "");
  EXPECT_EQ(nombres(texto, {Tramo{0, 8, categoria::kPersona, 1, 0}}), "");
}

// Words of two or three letters stand in more than one of the short lists (da, von: the second
// of a two-word context and a particle; und, et: a conjunction), each told from the others by
// the entries of its own list alone, at the word's place in the name or before it.
TEST(NombresEnContexto, LasPalabrasCortasSeLeenEnCadaListaQueLasTiene) {
  struct Caso {
    const char* texto;
    const char* esperado;
  };
  const Caso casos[] = {
      {"firmato da Zubiri Olabarria", "Zubiri Olabarria"},
      {"unterschrieben von Zubiri Olabarria", "Zubiri Olabarria"},
      {"dice Ludwig van Beethoven", "Ludwig van Beethoven"},
      {"dice Leonardo da Vinci", "Leonardo da Vinci"},
      {"dice García und López", "García|López"},
      {"dice García et López", "García|López"},
      {"dice Sra. García", "García"},
      {"dice su García", ""},
      {"dice Ab Cd", ""},
      // A number is in none of the lists: no context word, connector, particle or conjunction,
      // before the run, inside it or after it, the text's last token too.
      {"dice 12 García López", ""},
      {"el 2 García López", ""},
      {"dice García 3 López", "García"},
      {"dice García y 4", "García"},
      {"firmado por 1234567890123 Zubiri", ""},
      {"dice García López 5", "García López"},
  };
  for (const Caso& c : casos) EXPECT_EQ(nombres(c.texto), c.esperado) << c.texto;
}

// A word is looked up in the lists by its key, its letters lowered: a context word or a
// connector written in capitals, one of eight letters (a key read at once), one of nine, one
// with a byte past ASCII, an apostrophe or a hyphen, and one that ends the text, fewer than
// eight bytes from its end, each reads as its key does.
TEST(NombresEnContexto, LasPalabrasSeBuscanPorSuClave) {
  struct Caso {
    const char* texto;
    const char* esperado;
  };
  const Caso casos[] = {
      {"DICE García López", "García López"},
      {"Dice García López", "García López"},
      {"FIRMADO POR Zubiri Olabarria", "Zubiri Olabarria"},
      {"la PACIENTE Zubiri llegó", "Zubiri"},
      {"la PaCiEnTe Zubiri llegó", "Zubiri"},
      {"los PACIENTES Zubiri, Olabarria y Etxeberria", "Zubiri|Olabarria|Etxeberria"},
      {"la paciente SRA. Zubiri llegó", "Zubiri"},
      {"la m\u00E9dica Zubiri llegó", "Zubiri"},
      {"la M\u00C9DICA Zubiri llegó", "Zubiri"},
      {"dice O'Neill García", "O'Neill García"},
      {"dice Smith-Jones García", "Smith-Jones García"},
      {"firmado POR Zubiri", "Zubiri"},
      {"firmado por Zu", ""},
      {"DICE", ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(nombres(c.texto), c.esperado) << c.texto;
}

// The answers of the lists are kept per word: the same words, met again and again at other
// tokens and in other company, give each line of a text the names it gives alone.
TEST(NombresEnContexto, LasPalabrasRepetidasLeenLoMismoEnCadaLinea) {
  const char* lineas[] = {
      "dice García López",           "vivo en García",     "la calle García López",
      "dice Zubiri Olabarria",       "vivo en Juan García", "firmado por Zubiri Olabarria",
      "dice García y López",         "la paciente Sra. Zubiri llegó", "dice García de la",
  };
  std::string texto, esperado;
  for (size_t vuelta = 0; vuelta < 3; ++vuelta)
    for (const char* l : lineas) {
      texto += std::string(l) + "\n\n";
      const std::string solo = nombres(l);
      if (!solo.empty()) esperado += (esperado.empty() ? "" : "|") + solo;
    }
  EXPECT_NE(esperado, "");
  EXPECT_EQ(nombres(texto), esperado);
}

// Thousands of distinct short words asked about between the lines, more than a small table of
// words just met holds, and words that share their first bytes or their length with a context word: each
// line still gives the names it gives alone, the last one too, which ends the text.
TEST(NombresEnContexto, MuchasPalabrasDistintasNoConfundenLasRespuestas) {
  const char* lineas[] = {"dice García López", "dices García López", "dic García López", "vivo en Juan García",
                          "vivo eN Juan García", "vivos en Juan García", "la paciente Sra. Zubiri llegó"};
  std::string texto, esperado;
  for (size_t vuelta = 0; vuelta < 4; ++vuelta)
    for (const char* l : lineas) {
      // Pairs of made-up words, a small one before a capitalised one, asked about as context
      // words are: "qab Qab", "qac Qac", ...
      for (size_t k = 0; k < 300; ++k) {
        const size_t n = vuelta * 1000 + k;
        const std::string w = {'q', static_cast<char>('a' + n / 676), static_cast<char>('a' + n / 26 % 26),
                               static_cast<char>('a' + n % 26)};
        texto += w + " Q" + w.substr(1) + " ";
      }
      texto += std::string("\n") + l + "\n";
      const std::string solo = nombres(l);
      if (!solo.empty()) esperado += (esperado.empty() ? "" : "|") + solo;
    }
  texto += "dice García";
  esperado += "|García";
  EXPECT_EQ(nombres("dice García"), "García");
  EXPECT_EQ(nombres(texto), esperado);
}

}  // namespace
}  // namespace motor
