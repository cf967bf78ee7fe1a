#include "motor/texto/pruebas_de_palabras.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/texto/predicados_de_palabras.h"

namespace motor {
namespace {

// The predicate comes from predicados_de_palabras.h. It accepts O'Neill with the ASCII apostrophe
// and refuses it with U+2019, although `palabra_siguiente` takes both as part of a word.
TEST(PruebasDePalabras, PalabraCapitalizada) {
  struct Caso {
    const char* palabra;
    bool esperada;
  };
  for (const Caso& c : std::vector<Caso>{{"Ana", true},
                                         {"Jean-Luc", true},
                                         {"O'Neill", true},
                                         {"L\u00f3pez-\u00c1vila", true},
                                         {"Mar\u00eda", true},
                                         {"Mari\u0301a", true},
                                         {"Col\u00b7Lell", true},
                                         {"A-", true},
                                         {"A'", true},
                                         {"MacArthur", true},   // a listed prefix before the inner capital
                                         {"DiCaprio", true},
                                         {"A", false},
                                         {"A\u0301", false},    // one capital, its mark not counted
                                         {"O\u2019Neill", false},
                                         {"Jos\u00e92", false},
                                         {"Jos\u00e9\u00b2", false},  // any numeric character
                                         {"Ana.", false},
                                         {"", false},
                                         {"ana", false},
                                         {"MariaJose", false},  // the inner capital begins at byte 5
                                         {"MaRia", false},      // "Ma" is no listed prefix
                                         {"Ana Mar\u00eda", false}})
    EXPECT_EQ(es_palabra_capitalizada(c.palabra), c.esperada) << c.palabra;
}

TEST(PruebasDePalabras, EspacioAnterior) {
  // U+00A0 takes bytes 3-4, U+2009 6-8, U+3000 10-12 and é 14-15, so the offsets 5, 9 and 13 below
  // each lie just past one space.
  const std::string t = "a b\u00a0c\u2009d\u3000e\u00e9";
  EXPECT_EQ(ancho_del_espacio_anterior(t, 0), 0u);
  EXPECT_EQ(ancho_del_espacio_anterior(t, 2), 1u);
  EXPECT_EQ(ancho_del_espacio_anterior(t, 5), 2u);
  EXPECT_EQ(ancho_del_espacio_anterior(t, 9), 3u);
  EXPECT_EQ(ancho_del_espacio_anterior(t, 13), 3u);
  EXPECT_EQ(ancho_del_espacio_anterior(t, t.size()), 0u);  // after "é"
  EXPECT_EQ(ancho_del_espacio_anterior("a\tb", 2), 0u);    // a tab is no space here
}

std::string anterior(std::string_view texto, std::string_view ante) {
  // If `ante` does not occur, `find` gives `npos`, which lies past the end, and the answer is "-"
  // as well; a mistyped needle can thus pass a case that expects no word.
  const auto p = palabra_anterior(texto, texto.find(ante));
  if (!p) return "-";
  EXPECT_EQ(texto.substr(p->posicion, p->palabra.size()), p->palabra);
  return std::string(p->palabra);
}

TEST(PruebasDePalabras, PalabraAnterior) {
  EXPECT_EQ(anterior("la calle  Mayor", "Mayor"), "-");
  EXPECT_EQ(anterior("la calle\u00a0Mayor", "Mayor"), "calle");
  EXPECT_EQ(anterior("Mayor", "Mayor"), "-");
  // The line feed is not a space to `ancho_del_espacio_anterior`, so this case reaches the
  // backward loop, which stops at once and leaves an empty word.
  EXPECT_EQ(anterior("calle\n Mayor", "Mayor"), "-");
  EXPECT_EQ(anterior("el Sr. P\u00e9rez", "P\u00e9rez"), "Sr.");
  EXPECT_EQ(anterior("(dijo) P\u00e9rez", "P\u00e9rez"), "(dijo)");
  EXPECT_EQ(anterior("\u00e9l Ruiz", "Ruiz"), "\u00e9l");
}

std::string siguiente(std::string_view texto, size_t posicion) {
  const auto p = palabra_siguiente(texto, posicion);
  if (!p) return "-";
  // `posicion` is the end of the word here, not its start as in `anterior`, hence the subtraction.
  EXPECT_EQ(texto.substr(p->posicion - p->palabra.size(), p->palabra.size()), p->palabra);
  return std::string(p->palabra);
}

TEST(PruebasDePalabras, PalabraSiguiente) {
  const std::string_view t = "de P\u00e9rez, S.L.";
  EXPECT_EQ(siguiente(t, 0), "-");  // a letter stands there
  EXPECT_EQ(siguiente(t, 2), "P\u00e9rez");
  EXPECT_EQ(siguiente("de  P\u00e9rez", 2), "-");
  EXPECT_EQ(siguiente("de ", 2), "-");
  EXPECT_EQ(siguiente("de \u2019Neill", 2), "\u2019Neill");
  EXPECT_EQ(siguiente("de\u00a0Col\u00b7lell-Puig.", 2), "Col\u00b7lell-Puig");
  // The comma stops the scan before it takes a character, and an empty run counts as no word.
  EXPECT_EQ(siguiente("de ,Ana", 2), "-");
}

std::vector<std::string> limpias(std::string_view texto) {
  IteradorDePalabras it{texto};
  std::vector<std::string> r;
  while (const auto w = siguiente_palabra_limpia(it)) r.emplace_back(*w);
  return r;
}

TEST(PruebasDePalabras, PalabraLimpia) {
  EXPECT_EQ(limpias("-- ... \u00bfQui\u00e9n?"), (std::vector<std::string>{"Qui\u00e9n"}));
  EXPECT_EQ(limpias("(Garc\u00eda-L\u00f3pez),"), (std::vector<std::string>{"Garc\u00eda-L\u00f3pez"}));
  // The inner point of S.L. stays because a kept letter follows it; the last one has none after it
  // and is cut. ½ counts as a number, so it stays at the end.
  EXPECT_EQ(limpias(" S.L.\t\n2\u00bd "), (std::vector<std::string>{"S.L", "2\u00bd"}));
  EXPECT_EQ(limpias(""), std::vector<std::string>{});
  // Past ASCII: wide and non-breaking spaces split, a combining mark or a sign is trimmed off
  // a word's ends, a zero-width space is no space, and digits of any script are kept.
  EXPECT_EQ(limpias("   \t\n"), std::vector<std::string>{});
  EXPECT_EQ(limpias("!"), std::vector<std::string>{});
  EXPECT_EQ(limpias("(Smith & Co.) -- ..."), (std::vector<std::string>{"Smith", "Co"}));
  EXPECT_EQ(limpias("\u00abFerrox\u00bb,\u00a0Construcci\u00f3n\u2003S.A."),
            (std::vector<std::string>{"Ferrox", "Construcci\u00f3n", "S.A"}));
  EXPECT_EQ(limpias("\u00dctz\u3000--Ab-\u00bdc  \u00bfQu\u00e9?"),
            (std::vector<std::string>{"\u00dctz", "Ab-\u00bdc", "Qu\u00e9"}));
  EXPECT_EQ(limpias("\u0301\u00e9 \u00bd \u0663 x\u200by"),
            (std::vector<std::string>{"\u00e9", "\u00bd", "\u0663", "x\u200by"}));
}

// Every ASCII byte, alone and between two letters: white space splits, a letter or digit
// (and '&' for the split that keeps it) is a word of its own, any other byte stays inside a
// word and trims off its ends. A wide space and a non-breaking one split as well.
TEST(PruebasDePalabras, PalabraLimpiaEnCadaByteAscii) {
  const auto partes = [](std::string_view texto, bool con_et) {
    IteradorDePalabras it{texto};
    std::vector<std::string> r;
    while (const auto w = con_et ? siguiente_palabra_limpia_con_et(it) : siguiente_palabra_limpia(it))
      r.emplace_back(*w);
    // An exhausted iterator must rest at the text's end, even when the last piece held no word.
    EXPECT_EQ(it.posicion, texto.size()) << texto;
    return r;
  };
  for (const bool con_et : {false, true}) {
    // Starts at 1, leaving out NUL, and stops before 0x80, where a single byte is no longer a
    // whole UTF-8 character.
    for (int b = 1; b < 0x80; ++b) {
      const char c = static_cast<char>(b);
      const bool blanco = c == ' ' || (c >= '\t' && c <= '\r');
      // Setting bit 0x20 maps A-Z onto a-z and brings no other ASCII character into that range.
      const bool guardado = (c >= '0' && c <= '9') || ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') || (con_et && c == '&');
      const std::string sola(1, c), entre = std::string("a") + c + "b";
      const std::vector<std::string> de_la_sola = guardado ? std::vector<std::string>{sola} : std::vector<std::string>{};
      const std::vector<std::string> de_entre = blanco ? std::vector<std::string>{"a", "b"} : std::vector<std::string>{entre};
      EXPECT_EQ(partes(sola, con_et), de_la_sola) << b;
      EXPECT_EQ(partes(entre, con_et), de_entre) << b;
      // Dots are not kept, so the result equals that of the byte alone: white space leaves two
      // pieces of dots, and any other unkept byte one longer piece, neither with a word.
      EXPECT_EQ(partes(std::string("..") + c + "..", con_et), de_la_sola) << b;
    }
    EXPECT_EQ(partes("a\u2003b\u00a0c\u0085d", con_et), (std::vector<std::string>{"a", "b", "c", "d"}));
  }
}

std::u32string plegados(std::string_view texto) {
  const std::vector<char32_t> v = caracteres_plegados(texto);
  return std::u32string(v.begin(), v.end());
}

TEST(PruebasDePalabras, CaracteresPlegados) {
  EXPECT_EQ(plegados("\u00c0\u00c9\u00ce\u00d5\u00dc \u00d1"), U"aeiou n");
  EXPECT_EQ(plegados("Stra\u00dfe"), U"stra\u00dfe");
  EXPECT_EQ(plegados("\u03a9"), U"\u03c9");
  EXPECT_EQ(plegados("\u0130"), U"i");
  // The decomposed é loses its mark and gives plain e, while Å is only lower-cased and keeps its
  // ring.
  EXPECT_EQ(plegados("Jose\u0301 \u00c5"), U"jose \u00e5");
  EXPECT_EQ(plegados(""), U"");
  // The buffer starts with x to show that the function appends and leaves earlier contents alone;
  // the lone mark adds nothing.
  std::string b = "x";
  empujar_caracter_plegado(0x301, b);
  empujar_caracter_plegado(U'\u00c7', b);
  empujar_caracter_plegado(U'\u00d7', b);  // the sign stays as it is
  EXPECT_EQ(b, "xc\u00d7");
}

}  // namespace
}  // namespace motor
