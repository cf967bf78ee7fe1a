#include "motor/reglas/reconocedores/lector_de_iban.h"

#include <gtest/gtest.h>

#include <string>

namespace motor {
namespace {

// Published example numbers of the IBAN registry, as their banks print them.
TEST(LectorDeIban, LeeLosEjemplosPublicadosDeVariosPaises) {
  struct Caso {
    const char* escrito;
    const char* compacto;
  };
  const Caso casos[] = {
      {"ES91 2100 0418 4502 0005 1332", "ES9121000418450200051332"},
      {"DE89 3704 0044 0532 0130 00", "DE89370400440532013000"},
      {"GB82 WEST 1234 5698 7654 32", "GB82WEST12345698765432"},
      {"FR14 2004 1010 0505 0001 3M02 606", "FR1420041010050500013M02606"},
      {"NL91 ABNA 0417 1643 00", "NL91ABNA0417164300"},
      {"BE68 5390 0754 7034", "BE68539007547034"},
      {"NO93 8601 1117 947", "NO9386011117947"},
      {"IT60 X054 2811 1010 0000 0123 456", "IT60X0542811101000000123456"},
      {"CH93 0076 2011 6238 5295 7", "CH9300762011623852957"},
      {"MT84 MALT 0110 0001 2345 MTLC AST0 01S", "MT84MALT011000012345MTLCAST001S"},
      {"LC55 HEMM 0001 0001 0012 0012 0002 3015", "LC55HEMM000100010012001200023015"},
      {"RU0304452522540817810538091310419", "RU0304452522540817810538091310419"},
      {"BR18-0036-0305-0000-1000-9795-493C-1", "BR1800360305000010009795493C1"},
  };
  for (const Caso& c : casos) {
    const std::string texto = std::string("IBAN: ") + c.escrito + ".";
    const auto leido = leer_iban(texto, 6);
    ASSERT_TRUE(leido.has_value()) << c.escrito;
    EXPECT_EQ(leido->compacto, c.compacto);
    EXPECT_EQ(leido->fin, texto.size() - 1) << c.escrito;
    EXPECT_TRUE(iban_valido(leido->compacto)) << c.escrito;
  }
}

TEST(LectorDeIban, LaComprobacionRechazaUnaCifraCambiadaOPermutada) {
  EXPECT_FALSE(iban_valido("ES9221000418450200051332"));
  EXPECT_FALSE(iban_valido("DE89370400440532013001"));
  EXPECT_FALSE(iban_valido("GB82WEST12345698765423"));  // the last two digits swapped
  EXPECT_FALSE(iban_valido("ES91210004184502000513"));  // the last two digits missing
  EXPECT_FALSE(iban_valido("NO938601111794"));           // 14 characters
  EXPECT_FALSE(iban_valido("es9121000418450200051332"));
  EXPECT_FALSE(iban_valido("ES91 2100 0418 4502 0005 1332"));
  EXPECT_FALSE(iban_valido(std::string(35, '1')));
}

TEST(LectorDeIban, EsNoLeidoCuandoLoSigueUnaLetraOUnaCifra) {
  EXPECT_FALSE(leer_iban("ES91 2100 0418 4502 0005 13321", 0));
  EXPECT_FALSE(leer_iban("ES91 2100 0418 4502 0005 1332X", 0));
  EXPECT_FALSE(leer_iban("ES91 2100 0418 4502 0005 1332x", 0));
  // Not directly: a space, then more digits, leaves the number as it was.
  const auto leido = leer_iban("ES91 2100 0418 4502 0005 1332 77", 0);
  ASSERT_TRUE(leido);
  EXPECT_EQ(leido->fin, 29u);
  // An accented letter is no ASCII letter: the number stands on its own.
  EXPECT_TRUE(leer_iban("ES9121000418450200051332é", 0));
}

TEST(LectorDeIban, UnSeparadorDebeIrSeguidoDeUnCaracterDelIban) {
  EXPECT_FALSE(leer_iban("ES91 2100  0418 4502 0005 1332", 0));
  EXPECT_FALSE(leer_iban("ES91 2100 -0418 4502 0005 1332", 0));
  EXPECT_FALSE(leer_iban("ES91 2100\n0418 4502 0005 1332", 0));
  EXPECT_FALSE(leer_iban("ES91\t2100 0418 4502 0005 1332", 0));
  // Cut short by the end of the text, or by a separator at its end.
  EXPECT_FALSE(leer_iban("ES91 2100 0418 4502 0005 133", 0));
  EXPECT_FALSE(leer_iban("ES91 2100 0418 4502 0005 133 ", 0));
}

TEST(LectorDeIban, EspaciosDeCualquierAnchoYGuiones) {
  const std::string nbsp = "\xC2\xA0", fino = "\xE2\x80\xAF", ideografico = "\xE3\x80\x80", cuarto = "\xE2\x80\x85";
  const std::string texto = "ES91" + nbsp + "2100" + fino + "0418" + ideografico + "4502" + cuarto + "0005-1332";
  const auto leido = leer_iban(texto, 0);
  ASSERT_TRUE(leido);
  EXPECT_EQ(leido->compacto, "ES9121000418450200051332");
  EXPECT_EQ(leido->fin, texto.size());
}

TEST(LectorDeIban, CodigosDePaisFueraDelRegistroOEnMinusculas) {
  EXPECT_FALSE(leer_iban("ZZ91 2100 0418 4502 0005 1332", 0));
  EXPECT_FALSE(leer_iban("US64 SVBK US6S 3300 9673 8637", 0));
  EXPECT_FALSE(leer_iban("es91 2100 0418 4502 0005 1332", 0));
  EXPECT_FALSE(leer_iban("Es91 2100 0418 4502 0005 1332", 0));
  EXPECT_FALSE(leer_iban("ES9a 2100 0418 4502 0005 1332", 0));
  // Lower case in the body ends the reading before the country's length.
  EXPECT_FALSE(leer_iban("GB82 west 1234 5698 7654 32", 0));
  EXPECT_FALSE(leer_iban("ES9", 0));
  EXPECT_FALSE(leer_iban("ES91", 1));
  EXPECT_FALSE(leer_iban("ES91", 9));
}

TEST(LectorDeIban, TomaSoloElLargoDelPais) {
  // Norway's 15 characters, then another group: the next character is a space, so the
  // reading stops at the country's length and what follows is not part of it.
  const auto leido = leer_iban("NO93 8601 1117 947 0", 0);
  ASSERT_TRUE(leido);
  EXPECT_EQ(leido->compacto, "NO9386011117947");
  EXPECT_EQ(leido->fin, 18u);
  // Without the space the sixteenth digit would join it, so nothing is read.
  EXPECT_FALSE(leer_iban("NO93 8601 1117 9470", 0));
}

TEST(LectorDeIban, TablaDeLargos) {
  EXPECT_EQ(largo_de_iban_del_pais("AD"), 24);
  EXPECT_EQ(largo_de_iban_del_pais("ES"), 24);
  EXPECT_EQ(largo_de_iban_del_pais("NO"), 15);
  EXPECT_EQ(largo_de_iban_del_pais("RU"), 33);
  EXPECT_EQ(largo_de_iban_del_pais("YE"), 30);
  EXPECT_EQ(largo_de_iban_del_pais("XK"), 20);
  EXPECT_EQ(largo_de_iban_del_pais("US"), 0);
  EXPECT_EQ(largo_de_iban_del_pais("es"), 0);
  EXPECT_EQ(largo_de_iban_del_pais("E"), 0);
}

TEST(LectorDeIban, Separadores) {
  EXPECT_EQ(separador_de_iban(" A", 0).ancho, 1);
  EXPECT_EQ(separador_de_iban("-7", 0).ancho, 1);
  EXPECT_EQ(separador_de_iban("\xC2\xA0" "7", 0).ancho, 2);
  EXPECT_EQ(separador_de_iban("\xE2\x80\x8A" "7", 0).ancho, 3);
  EXPECT_EQ(separador_de_iban("\xE2\x81\x9F" "7", 0).ancho, 3);
  EXPECT_FALSE(separador_de_iban(" a", 0).encontrado);
  EXPECT_FALSE(separador_de_iban("  7", 0).encontrado);
  EXPECT_FALSE(separador_de_iban(" ", 0).encontrado);
  EXPECT_FALSE(separador_de_iban("\t7", 0).encontrado);
  EXPECT_FALSE(separador_de_iban("_7", 0).encontrado);
  EXPECT_FALSE(separador_de_iban("\xE2\x80\x8B" "7", 0).encontrado);  // a zero-width space is no separator
}

}  // namespace
}  // namespace motor
