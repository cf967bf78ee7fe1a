/*
 * Holds the token shape tests to fixed examples, mostly pairs set on either side of a limit in
 * length, digits, month or year. Tables of text and expected answer are walked with non-fatal
 * checks that print the text, so one wrong case does not hide the next. One test instead compares
 * two overloads: the one that asks a run by word index must agree with the one that reads the text
 * alone. The tests share no state, so their order does not matter.
 */
#include "motor/reglas/independientes/formas_de_codigo.h"

#include <gtest/gtest.h>

#include <string>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/nucleo/perfil.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// The text is an owned string because some cases are built on the spot, as `std::string(26, '1')`:
// a view of such a temporary would dangle once the table is made.
struct CasoDeForma {
  std::string ficha;
  bool esperado;
};

TEST(FormasDeCodigo, CodigoDeReferencia) {
  // Neighbouring cases mark the limits: 25 digits pass and 26 do not; "12345" passes and "1234" is
  // a byte short for a token without letters. "100th" passes as three digits make no ordinal, and
  // "2021-13-01" as 13 is no month.
  const CasoDeForma casos[] = {
      {"A12", true},           {"AB", false},          {std::string(26, '1'), false},
      {std::string(25, '1'), true},
      {"ABCDEF", false},       {"AB_12", false},       {"12345", true},
      {"1234", false},         {"123-456-789", true},  {"123-456", false},
      {"12-3456", true},       {"1.23.45", false},     {"3rd", false},
      {"V3.12", false},        {"v1-2", false},        {"V2A10", true},
      {"1990s", false},        {"21st", false},        {"1980er", false},
      {"100th", true},         {"15-enero", false},    {"15-ENERO", true},
      {"12/05/2021", false},   {"2021-05-12", false},  {"05.2021", false},
      {"2020-21", false},      {"1999", false},        {"2021-13-01", true},
      {"32-01-21", false},      {"-12345", false},      {"INV-2024-0001", true},
      {"1-abc", false},        {"15/enero", true},     {"2nd-abc", true},
      {"12.05.2021", false},   {"A1-2021", true},
  };
  for (const CasoDeForma& c : casos) EXPECT_EQ(parece_codigo_de_referencia(c.ficha), c.esperado) << c.ficha;
}

// Through a run the answer for each word is kept: asked twice, with the run's word shapes
// or without them, every word answers as its text does.
TEST(FormasDeCodigo, CodigoDeReferenciaDeLaPasada) {
  const std::string texto =
      "Ref A12 y 12345, 1999 o INV-2024-0001 el 12/05/2021 V3.12 100th 15-enero v12345 -12345 .A12 "
      "123456 20210512 15-ENERO 1-abc 3rd 2nd-abc 123-456-789 A1/B2 12.3456 a_12 ab12cd "
      // Digits and separators alone: dates of two and three pieces, four pieces, an empty
      // piece, a piece past four digits, no run of four digits.
      "12-1999 01/2021 2021/12 2021.05.12 7-12-2020 1-2021 1.2345 1-2-3-4567 1234..5678 1234-12345 "
      "12345-1 123-45-6789 12-34-56 1-22-333";
  static const Perfil perfil = perfil_por_defecto();
  // Without shapes the sizes differ, so the overload skips its early answer for words with no
  // digit; with them, "Ref" is refused before the kept answers are looked at.
  for (const bool con_formas : {false, true}) {
    PasadaDeLasReglas pasada(texto, 0, perfil, *perfil.catalogo, false, {}, false, apagadas_de_serie());
    // The words come first: the shapes are worked out from them, and both lists are read with the
    // same index.
    pasada.palabras = palabras_del_texto(texto);
    if (con_formas) pasada.formas = formas_de_las_palabras(texto, pasada.palabras);
    // The second round can meet answers kept by the first, where 2 means yes and any other nonzero
    // value no.
    for (int vez = 0; vez < 2; ++vez)
      for (size_t i = 0; i < pasada.palabras.size(); ++i) {
        const std::string_view w = texto_de_la_palabra(texto, pasada.palabras[i]);
        EXPECT_EQ(parece_codigo_de_referencia(pasada, i), parece_codigo_de_referencia(w)) << w;
      }
  }
}

TEST(FormasDeCodigo, FechaOAnioYOrdinal) {
  EXPECT_FALSE(parece_fecha_o_anio("12/05"));
  EXPECT_TRUE(parece_fecha_o_anio("1999-2000"));
  EXPECT_FALSE(parece_fecha_o_anio("1.2.3.4"));
  EXPECT_TRUE(parece_ordinal("2nde"));
  EXPECT_TRUE(parece_ordinal("12s"));
  EXPECT_FALSE(parece_ordinal("1s"));
  EXPECT_TRUE(es_cifras_guion_palabra("1-abc"));
  EXPECT_FALSE(es_cifras_guion_palabra("1234-abc"));
}

TEST(FormasDeCodigo, CodigoDeDieciochoCaracteres) {
  EXPECT_TRUE(codigo_de_dieciocho_caracteres("12ABcdef0123456789"));
  // Small letters where the capitals belong, then 17 bytes, 19 bytes, and a hyphen within the
  // right 18.
  EXPECT_FALSE(codigo_de_dieciocho_caracteres("12abcdef0123456789"));
  EXPECT_FALSE(codigo_de_dieciocho_caracteres("12ABcdef012345678"));
  EXPECT_FALSE(codigo_de_dieciocho_caracteres("12ABcdef01234567890"));
  EXPECT_FALSE(codigo_de_dieciocho_caracteres("12ABcdef01234-6789"));
}

TEST(FormasDeCodigo, FechaNumerica) {
  // "2019-20" passes as consecutive years, while in "2019-22" the 22 is neither the next year nor
  // a month.
  const CasoDeForma casos[] = {
      {"2019", true},        {"1899", false},      {"12.03.2019", true}, {"2019-03-12", true},
      {"03/2019", true},     {"2019/03", true},    {"2019-20", true},    {"2019-2020", true},
      {"2019-22", false},    {"32.03.2019", false}, {"12.13.2019", false}, {"12.345.678", false},
      {"12-03-19", false},   {"1.2.3.4", false},   {"12..2019", false},
      // Ten bytes are the longest date; an eleventh is turned down before the split.
      {"012.03.2019", false}, {"12.03.2019.", false},
  };
  for (const CasoDeForma& c : casos) EXPECT_EQ(parece_fecha_numerica(c.ficha), c.esperado) << c.ficha;
}

TEST(FormasDeCodigo, RecortarAlFinal) {
  // The set's order is irrelevant: tab, space, line feed and colon go in turn, and trimming stops
  // at "r".
  EXPECT_EQ(recortar_al_final("pk-nr:\n \t", "\n \t:"), "pk-nr");
  EXPECT_EQ(recortar_al_final(":::", ":"), "");
  EXPECT_EQ(recortar_al_final("", ":"), "");
}

TEST(FormasDeCodigo, RotuloDeMayusculasAntesDeDosPuntos) {
  struct Caso {
    std::string texto;
    size_t inicio, esperado;
  };
  // In "ver REF:AB123456" the colon is byte 7 and the label fills bytes 4 to 6 after a space, so 8
  // moves back to 4. Seven capitals, one capital or an "x" before the label leave the start alone.
  const Caso casos[] = {
      {"ver REF:AB123456", 8, 4},   {"REF:AB123456", 4, 0},     {"ABCDEFG:ABC12345", 8, 8},
      {"xINV:ABC12345", 5, 5},      {"\tINV:ABC12345", 5, 1},   {"A:ABC12345", 2, 2},
      {"ref:AB123456", 4, 4},       {"REF AB123456", 4, 4},     {":AB", 1, 1},
  };
  for (const Caso& c : casos) EXPECT_EQ(inicio_con_rotulo_de_mayusculas(c.texto, c.inicio), c.esperado) << c.texto;
}

}  // namespace
}  // namespace motor
