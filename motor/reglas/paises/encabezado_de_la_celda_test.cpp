// The header of a table cell: found for values that fill their cell, in tab, "|", ";" and
// "," blocks, over ruler lines and Windows line ends; none for values in running text.
#include "motor/reglas/paises/encabezado_de_la_celda.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

namespace motor {
namespace {

struct Caso {
  std::string_view nombre;
  std::string texto;
  std::string_view valor;  // the candidate: its first occurrence in the text
  std::optional<std::string_view> encabezado;
};

class EncabezadoDeLaCelda : public ::testing::TestWithParam<Caso> {};

TEST_P(EncabezadoDeLaCelda, DaElCampoDeSuColumna) {
  const Caso& c = GetParam();
  const size_t inicio = c.texto.find(c.valor);
  ASSERT_NE(inicio, std::string::npos);
  EXPECT_EQ(encabezado_de_la_celda(c.texto, inicio, inicio + c.valor.size()), c.encabezado) << c.nombre;
  EncabezadosDeLaTabla encabezados(c.texto);
  EXPECT_EQ(encabezados.de_la_celda(inicio, inicio + c.valor.size()), c.encabezado) << c.nombre;
}

// One record for every cell of a text, asked line after line and then back on an earlier line.
TEST(EncabezadosDeLaTabla, OneRecordAnswersEveryCellOfTheText) {
  const std::string texto = "ID;Nombre;Cuenta\n1;Ana;123456\n2;Luis;654321\nsuelto 777\nNSS\tX\n88\tz\n";
  struct Pregunta {
    std::string_view valor;
    std::optional<std::string_view> encabezado;
  } preguntas[] = {
      {"1;", "ID"}, {"Ana", "Nombre"}, {"123456", "Cuenta"}, {"2;", "ID"},     {"654321", "Cuenta"},
      {"777", std::nullopt},           {"88", "NSS"},        {"Luis", "Nombre"},  // back to an earlier line
  };
  EncabezadosDeLaTabla encabezados(texto);
  for (const Pregunta& q : preguntas) {
    const size_t inicio = texto.find(q.valor);
    ASSERT_NE(inicio, std::string::npos) << q.valor;
    const size_t fin = inicio + (q.valor.back() == ';' ? q.valor.size() - 1 : q.valor.size());
    EXPECT_EQ(encabezados.de_la_celda(inicio, fin), q.encabezado) << q.valor;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Casos, EncabezadoDeLaCelda,
    ::testing::Values(
        Caso{"alone on a line", "Su numero\n12345678\n", "12345678", std::nullopt},
        Caso{"third column, fifth line", "Nombre\tApellido\tDNI\na\tb\t1\nc\td\t2\ne\tf\t3\ng\th\t12345678Z\n",
             "12345678Z", "DNI"},
        Caso{"first column qualifies", "NSS\tNombre\n281234567840\tAna\n", "281234567840", "NSS"},
        Caso{"ruler line passed over", "| Nombre | RUT |\n|--------|-----|\n| Ana | 76.086.428-5 |\n", "76.086.428-5",
             " RUT "},
        Caso{"different ; count ends the block", "Informe; enero\nA;B;Cuenta\nx;y;123456\n", "123456", "Cuenta"},
        Caso{"Windows line ends", "Name,Steuer-ID\r\nAnna,86095742719\r\n", "86095742719", "Steuer-ID"},
        Caso{"shares its cell with a label", "Nombre\tDato\nAna\tDNI 12345678Z\n", "12345678Z", std::nullopt},
        Caso{"empty line ends the block", "DNI\tNombre\n\n12345678Z\tAna\n", "12345678Z", std::nullopt},
        Caso{"header with fewer fields", "A\tB\nx\ty\t999999\n", "999999", std::nullopt}));

TEST(EncabezadoDeLaColumna, NoSeparatorGivesNone) {
  EXPECT_EQ(encabezado_de_la_columna("Cabecera\nvalor suelto", 12), std::nullopt);
  EXPECT_EQ(encabezado_de_la_columna("", 0), std::nullopt);
}

TEST(EncabezadoDeLaColumna, WalksAtMostSixtyFourLinesUp) {
  std::string texto = "ID\tNombre\n";
  for (int i = 0; i < 70; ++i) texto += "1\tx\n";
  texto += "42\tAna";
  EXPECT_EQ(encabezado_de_la_columna(texto, texto.rfind("42")), "1");
}

}  // namespace
}  // namespace motor
