/*
 * Runs the English pass's position tests over small tables of texts with their expected answers,
 * many of them in pairs on either side of a limit. Texts that need tokens are cut by the real
 * tokeniser first, so the cases cover tokens and gaps together. Failing table cases print their
 * input.
 */
#include "motor/reglas/idiomas/posiciones_del_pase_ingles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace motor {
namespace {

// The code that `codigo_delante_del_token` finds before the last token, or "".
std::string codigo(std::string_view texto) {
  const auto f = palabras_del_texto(texto);
  // With no tokens the index wraps to a huge value, which the function refuses just as it refuses
  // index 0.
  const CodigoDelante c = codigo_delante_del_token(texto, f, f.size() - 1);
  // A code is found only when a token precedes the last one, so the next-to-last token exists
  // whenever it is read; its end closes the code.
  return c.encontrado ? std::string(texto.substr(c.inicio, f[f.size() - 2].fin - c.inicio)) : "";
}

TEST(PosicionesDelPaseIngles, CodigoDelante) {
  const std::string linea_larga = "We write to confirm that the delivery will be made to the address ";
  struct Caso {
    std::string texto;
    const char* codigo;
  };
  // The limits are tried from both sides: 1899 and 2101 are codes but 1999 and 2100 are years, and
  // seven bytes pass where eight do not.
  for (const Caso& c : std::vector<Caso>{
           {"Unit 12B Harbour", "12B"},
           {"4-6 Harbour", "4-6"},
           {"3/14 Harbour", "3/14"},
           {"1999 Harbour", ""},  // a year
           {"2100 Harbour", ""},
           {"2101 Harbour", "2101"},
           {"1899 Harbour", "1899"},
           {"1234567 Harbour", "1234567"},
           {"12345678 Harbour", ""},
           {"B12 Harbour", ""},
           {"12  Harbour", ""},
           {"12, Harbour", ""},
           {"12_4 Harbour", ""},  // "_" is none of the code's bytes
           {"short 12\nHarbour", ""},
           {linea_larga + "12\nHarbour", "12"},  // a wrapped line of running text
       })
    EXPECT_EQ(codigo(c.texto), c.codigo) << c.texto;
}

TEST(PosicionesDelPaseIngles, PosicionesEnLaLinea) {
  // Position 7 is the "A" of "Ann", with the blanks and the label's colon behind it.
  EXPECT_TRUE(tras_inicio_o_separador("Name:  Ann", 7));
  EXPECT_TRUE(tras_inicio_o_separador("Smith,\tAnn", 7));
  EXPECT_TRUE(tras_inicio_o_separador("x\n  Ann", 4));
  EXPECT_FALSE(tras_inicio_o_separador("Mrs Ann", 4));
  // Position 3 is the byte right after "Ann", where the blanks begin.
  EXPECT_TRUE(solo_blancos_hasta_fin_de_linea("Ann  , Bob", 3));
  EXPECT_TRUE(solo_blancos_hasta_fin_de_linea("Ann \t\r\nBob", 3));
  EXPECT_TRUE(solo_blancos_hasta_fin_de_linea("Ann   ", 3));
  EXPECT_FALSE(solo_blancos_hasta_fin_de_linea("Ann  Bob", 3));
}

TEST(PosicionesDelPaseIngles, DiaYMes) {
  struct Caso {
    const char* texto;
    bool par;
  };
  // The pair is probed at token 0 only, so "1 de marzo" fails because "de" follows the day. "115
  // March" fails on the day's two-byte limit, and "March" alone has no second token.
  for (const Caso& c : std::vector<Caso>{
           {"15 March", true}, {"March 15", true}, {"3 enero", true}, {"sept 9", true}, {"15 Marzo", true},
           {"15 MAR", true}, {"32 March", false}, {"0 March", false}, {"15  March", false}, {"15\u00a0March", false},
           {"March", false}, {"115 March", false}, {"15 Marchs", false}, {"15 mar\u00e7", false},
           {"1 de marzo", false}, {"15 lundi", false},
       }) {
    const auto f = palabras_del_texto(c.texto);
    EXPECT_EQ(dia_y_mes_en_tokens(c.texto, f, 0), c.par) << c.texto;
  }
  EXPECT_TRUE(es_nombre_de_mes("DECEMBER"));
  // Only A-Z are lowered, so the capital "À" keeps the word from matching.
  EXPECT_FALSE(es_nombre_de_mes("m\u00c0rc"));
}

TEST(PosicionesDelPaseIngles, CodigoPostalAustraliano) {
  struct Caso {
    const char* estado;
    const char* codigo;
    bool acorde;
  };
  // Neighbouring codes fix the ends of the ranges: 2618 and 2619 for NSW, 5799 and 5800 for SA,
  // 6797 and 6798 for WA. "30O0" holds a letter O and so is not four digits.
  for (const Caso& c : std::vector<Caso>{
           {"ACT", "2600", true}, {"NSW", "2600", false}, {"NSW", "2619", true}, {"NSW", "2618", false},
           {"NSW", "1000", true}, {"NSW", "2999", true}, {"ACT", "0200", true}, {"ACT", "2920", true},
           {"NT", "0800", true}, {"NT", "0999", true}, {"NT", "1000", false}, {"VIC", "8999", true},
           {"QLD", "9000", true}, {"SA", "5799", true}, {"SA", "5800", false}, {"WA", "6797", true},
           {"WA", "6798", false}, {"TAS", "7000", true}, {"nsw", "2000", false}, {"NSWX", "2000", false},
           {"VIC", "300", false}, {"VIC", "30O0", false},
       })
    EXPECT_EQ(codigo_postal_de_estado_australiano(c.estado, c.codigo), c.acorde) << c.estado << " " << c.codigo;
}

TEST(PosicionesDelPaseIngles, TokensUnidos) {
  // At 72 characters the line is long enough for a single break after it to count as a wrap; two
  // line feeds still do not.
  const std::string larga = "We write to confirm that the delivery will be made to the address of Ann";
  EXPECT_TRUE(tokens_unidos_o_salto_de_linea("Ann Lee", 3, 4));
  EXPECT_TRUE(tokens_unidos_o_salto_de_linea(larga + "\nLee", larga.size(), larga.size() + 1));
  EXPECT_TRUE(tokens_unidos_o_salto_de_linea(larga + "\r\nLee", larga.size(), larga.size() + 2));
  EXPECT_FALSE(tokens_unidos_o_salto_de_linea(larga + "\n\nLee", larga.size(), larga.size() + 2));
  EXPECT_FALSE(tokens_unidos_o_salto_de_linea("Ann\nLee", 3, 4));  // a short line is no wrap
}

}  // namespace
}  // namespace motor
