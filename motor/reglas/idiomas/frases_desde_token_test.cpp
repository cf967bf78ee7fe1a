/*
 * Checks the token-level probes against tables of short texts: phrases starting at a token, the
 * simple-gap test, separators before a token, and the blank rest of a line. Where tokens are
 * needed, palabras_del_texto cuts them from the case's text, and the expected indices count those
 * tokens from 0. A failing case prints its text, so the rows can share one loop.
 */
#include "motor/reglas/idiomas/frases_desde_token.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/reglas/idiomas/tabla_de_frases_de_prueba.h"

namespace motor {
namespace {

TEST(ProbarFraseDesdeToken, LosTratamientosIncorporadosUnenSuPunto) {
  // One entry per line; the number after the tab is the class that f.clase() gives back below.
  const TablaDePrueba t("sr garcia\t2\ndr\nfrau doktor\n");
  struct Caso {
    std::string texto;
    size_t desde;
    // The index of the first token after the phrase, not its last: "Sr. García" starting at token
    // 2 gives 4.
    std::optional<size_t> siguiente;
  };
  // The literals are split after a hex escape because a following a to f would be read as part of
  // it: "\xAD" "a" is two characters, "\xADa" is one escape.
  const Caso casos[] = {
      {"Sr. Garc\xC3\xAD" "a firma", 0, 2},       // "sr" is a built-in title: ". " joins
      {"Sr, Garc\xC3\xAD" "a", 0, std::nullopt},  // a comma ends the phrase after its first word
      {"Vino el Sr. Garc\xC3\xAD" "a", 2, 4},
      {"Dr. Garc\xC3\xAD" "a", 0, 1},              // only the one-word entry starts here
      {"Casa. Garc\xC3\xAD" "a", 0, std::nullopt},
      {"Frau Doktor", 0, 2},
      {"Frau Doktor", 1, std::nullopt},
      {"Frau Doktor", 2, std::nullopt},           // past the last token
  };
  for (const Caso& c : casos) {
    const std::vector<TramoDePalabra> fichas = palabras_del_texto(c.texto);
    // The context only points at the table, text and tokens, so all three must outlive it.
    const ContextoDeFrases contexto{&t.tabla, c.texto, fichas};
    EXPECT_EQ(probar_frase_desde_token(contexto, c.desde), c.siguiente) << c.texto << " @" << c.desde;
  }
  const std::string texto = "Sr. Garcia";
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  const FraseEncontrada f = frase_desde_token_con_tratamientos({&t.tabla, texto, fichas}, 0);
  EXPECT_EQ(f.clase(), 2);
  // Without a table the probe answers none before it looks at the tokens.
  EXPECT_FALSE(probar_frase_desde_token({nullptr, texto, fichas}, 0).has_value());
}

TEST(EsHuecoSimple, UnEspacioDeCualquierAnchoOUnApostrofo) {
  struct Caso {
    const char* texto;
    bool simple;
  };
  const Caso casos[] = {
      {"a b", true},           {"a\xC2\xA0" "b", true},      {"a\xE2\x80\x89" "b", true},
      {"a'b", true},           {"a\xE2\x80\x99" "b", true},  {"a\xC2\xB7" "b", true},
      {"ab", false},           {"a  b", false},              {"a\tb", false},
      {"a\nb", false},         {"a, b", false},              {"a-b", false},
  };
  for (const Caso& c : casos) {
    const std::string_view t = c.texto;
    // The gap runs from after the first byte to before the last, so each text must begin and end
    // with a one-byte word. "ab" therefore tests an empty gap.
    EXPECT_EQ(es_hueco_simple(t, 1, t.size() - 1), c.simple) << c.texto;
  }
  // A range whose end lies before its start is no gap.
  EXPECT_FALSE(es_hueco_simple("a b", 2, 1));
}

TEST(SeparadorAntesDelToken, ComparaElHuecoYLuegoSinSusComillas) {
  struct Caso {
    const char* texto;
    std::vector<std::string_view> separadores;
    size_t i;
    bool esperado;
  };
  // Each text here has two tokens, so i = 2 asks past the list and i = 0 has no gap before it;
  // both must be false whatever the separators.
  const Caso casos[] = {
      {"Nombre: Ana", {": "}, 1, true},
      {"Nombre:\xC2\xA0" "Ana", {": "}, 1, true},              // a no-break space for the space
      {"Nombre: \xE2\x80\x9C" "Ana\xE2\x80\x9D", {": "}, 1, true},  // the opening quote is dropped
      {"Nombre: \"*Ana*\"", {": "}, 1, true},
      {"Nombre \xE2\x80\x9C" "Ana", {": "}, 1, false},
      {"Nombre \xE2\x80\x9C" "Ana", {": ", ""}, 1, false},   // the gap is a space and the quote
      {"Nombre\xE2\x80\x9C" "Ana", {": ", ""}, 1, true},     // the quote alone: empty is a separator
      {"Nombre\xE2\x80\x9C" "Ana", {": "}, 1, false},
      {"Nombre: Ana", {", ", " - "}, 1, false},
      {"Nombre: Ana", {": "}, 0, false},
      {"Nombre: Ana", {": "}, 2, false},
      // One space, or a mark and a space, matches that literal only, wherever it stands in the list.
      {"Ana Ruiz", {"\n", "  ", ", "}, 1, false},
      {"Ana Ruiz", {", ", "\n", " "}, 1, true},
      {"Ana, Ruiz", {" ", ",", ",  ", ",\n", ",\r\n"}, 1, false},
      {"Ana, Ruiz", {" ", ",\n", ", "}, 1, true},
      {"Sr. Ruiz", {" ", ". ", ": "}, 1, true},
      {"Sr. Ruiz", {" ", ".  ", ".\n", "\n"}, 1, false},
      {"Sr.\tRuiz", {". "}, 1, false},
  };
  for (const Caso& c : casos) {
    const std::vector<TramoDePalabra> fichas = palabras_del_texto(c.texto);
    EXPECT_EQ(separador_antes_del_token(c.texto, fichas, c.i, c.separadores), c.esperado) << c.texto;
  }
}

TEST(RestoDeLineaEnBlanco, SoloEspaciosTabuladoresYRetornosHastaElSalto) {
  struct Caso {
    const char* texto;
    size_t desde;
    bool esperado;
  };
  // Offset 3 is just after "abc", and in the first row it is the end of the text, which counts as
  // blank. A no-break space does not: only the single-byte blanks are skipped.
  const Caso casos[] = {
      {"abc", 3, true},          {"abc  \t\r\nx", 3, true}, {"abc \r\n", 3, true},
      {"abc\n", 3, true},        {"abc x", 3, false},       {"abc \xC2\xA0\n", 3, false},
      {"abc", 1, false},
  };
  for (const Caso& c : casos) EXPECT_EQ(resto_de_linea_en_blanco(c.texto, c.desde), c.esperado) << c.texto;
}

}  // namespace
}  // namespace motor
