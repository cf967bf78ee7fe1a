/*
 * Checks the currency routines on short literals, with expected starts given as byte offsets:
 * "Pagó US$" gives 6 because "ó" takes two bytes. The first test covers marks read backwards, the
 * second the code list, the separators and the refused characters.
 */
#include "motor/reglas/independientes/signos_de_moneda.h"

#include <gtest/gtest.h>

namespace motor {
namespace {

TEST(SignosDeMoneda, SignoAntesDeUnaPosicion) {
  struct Caso {
    std::string_view texto;
    std::optional<size_t> inicio;
  } casos[] = {
      {"$", 0},          {"US$", 0},           {"Pagó US$", 6},  // one or two capitals go with the "$"
      {"NZD$", std::nullopt},  // three capitals: none goes, and the "$" is glued to a letter
      {"ABC$", std::nullopt},  {"x\u20AC", std::nullopt}, {"5\u20AC", std::nullopt}, {"(\u20AC", 1},
      {"\u00A3", 0},        {"\u20BD", 0},       {"u$", std::nullopt},  {"", std::nullopt},
      {"\u20AC ", std::nullopt},  // the sign must end exactly there
      {"USD", 0},        {"Total: EUR", 7},    {"XUSD", std::nullopt}, {"ABC", std::nullopt},
      {"Fr.", 0},        {"CHF Fr.", 4},       {"aFr.", std::nullopt},
  };
  // The position asked is the text's end, so a mark followed by anything, as in "€ ", gives none.
  for (const Caso& c : casos) EXPECT_EQ(moneda_antes_de(c.texto, c.texto.size()), c.inicio) << c.texto;
}

TEST(SignosDeMoneda, CodigosSeparadoresYVetados) {
  EXPECT_EQ(codigos_de_moneda().size(), 52u);
  EXPECT_TRUE(codigo_de_moneda_en_lista(codigos_de_moneda(), "EUR"));
  // "ISK" is the last code of the table, so finding it shows the search reaches the end.
  EXPECT_TRUE(codigo_de_moneda_en_lista(codigos_de_moneda(), "ISK"));
  EXPECT_FALSE(codigo_de_moneda_en_lista(codigos_de_moneda(), "eur"));
  EXPECT_FALSE(codigo_de_moneda_en_lista(codigos_de_moneda(), "XYZ"));
  EXPECT_FALSE(codigo_de_moneda_en_lista(codigos_de_moneda(), "EU"));

  EXPECT_EQ(separador_de_miles_en("1\u202F000", 1), "\u202F");
  EXPECT_EQ(separador_de_miles_en("1\u2019000", 1), "\u2019");
  EXPECT_EQ(separador_de_miles_en("1'000", 1), "'");
  EXPECT_EQ(separador_de_miles_en("1_000", 1), std::nullopt);
  EXPECT_EQ(separador_de_miles_en("1", 1), std::nullopt);

  // The loop over the literal also visits its closing null character, hence `c != 0`: that one
  // must not be refused.
  for (const char32_t c : U"#$%&=@\\^{}|") EXPECT_EQ(es_signo_vetado_en_importe(c), c != 0) << int(c);
  for (const char32_t c : U"*+-.,()\u20AC") EXPECT_FALSE(es_signo_vetado_en_importe(c)) << int(c);
}

}  // namespace
}  // namespace motor
