/*
 * Pins the behaviour of the assembler's text cuts and tests with literal inputs and expected
 * results. Three tests run tables of cases through one loop and print the failing text; the others
 * check direct calls, pairing accepted inputs with near misses. The functions share no state, so
 * the tests can run in any order. Lengths and offsets are UTF-8 bytes, not characters.
 */
#include "motor/reglas/personas/pruebas_del_montaje.h"

#include <gtest/gtest.h>

#include <string>

namespace motor::montaje {
namespace {

TEST(EtiquetaDeMarcadoInicial, SoloEtiquetasCortasConNombre) {
  struct Caso {
    std::string_view texto;
    size_t largo;  // 0: no tag
  };
  constexpr Caso casos[] = {
      {"<br/>Ana", 5}, {"</td>", 5}, {"<b>Ana</b>", 3}, {"<>", 0}, {"<1b>", 0}, {"<abcdefghij>", 12},
      {"<abcdefghijk>", 0},  // eleven letters
      {"Ana<b>", 0},
  };
  // An absent tag becomes 0, which no real tag can equal, since the shortest possible one, such as
  // "<b>", already takes three bytes.
  for (const Caso& c : casos) EXPECT_EQ(etiqueta_de_marcado_inicial(c.texto).value_or(0), c.largo) << c.texto;
}

TEST(CortarEnSeparadorDeCampo, CortaTrasAlgoNoBlanco) {
  EXPECT_EQ(cortar_en_separador_de_campo("Ana López | Calle Mayor", 81), "Ana López");
  // The leading tab does not cut because nothing but blanks stands before it; the second tab does,
  // and the first one stays in the result.
  EXPECT_EQ(cortar_en_separador_de_campo("\tAna López\tMadrid", 81), "\tAna López");
  EXPECT_EQ(cortar_en_separador_de_campo("Ana \xE2\x80\xA2 Luis", 81), "Ana");
  // The bar is the 86th character, beyond the 81 that are searched, so the text comes back whole.
  const std::string lejos = std::string(85, 'a') + "|b";
  EXPECT_EQ(cortar_en_separador_de_campo(lejos, 81), lejos);
}

TEST(CortarEnFinDeFrase, InicialesYAbreviaturasNoCortan) {
  struct Caso {
    std::string_view texto, resultado;
  };
  constexpr Caso casos[] = {
      {"Ana M. López", "Ana M. López"},          // an initial
      {"Dª. Ana López", "Dª. Ana López"},        // after ª
      {"Sr. López", "Sr. López"},                // a leading abbreviation
      {"Ana Sr. López", "Ana Sr. López"},        // a listed abbreviation
      {"Ana López. Llamó ayer", "Ana López"},    // a word of two letters or more
      {"Ana López!", "Ana López"},
      {"Ana A! López", "Ana A"},                 // "!" cuts even after one letter
      {"Ana López.", "Ana López"},
      {"versión 2.0 de Ana", "versión 2.0 de Ana"},  // no space after the point
  };
  for (const Caso& c : casos) EXPECT_EQ(cortar_en_fin_de_frase(c.texto), c.resultado) << c.texto;
}

TEST(PartirEnComasYBarras, PiezasConSuDesplazamiento) {
  const std::vector<PiezaDelCandidato> p = partir_en_comas_y_barras(",a / b;c");
  // The comma at byte 0 yields an empty first piece. " / " takes bytes 2 to 4 and ";" byte 6, so
  // "b" starts at 5 and "c" at 7.
  ASSERT_EQ(p.size(), 4u);
  EXPECT_EQ(p[0].desplazamiento, 0u);
  EXPECT_EQ(p[0].texto, "");
  EXPECT_EQ(p[1].desplazamiento, 1u);
  EXPECT_EQ(p[1].texto, "a");
  EXPECT_EQ(p[2].texto, "b");
  EXPECT_EQ(p[3].desplazamiento, 7u);
  // The bar's separator starts at its leading space, byte 3, ahead of the comma. The next check
  // also gives 3, but there it is the length of a text without separators.
  EXPECT_EQ(posicion_del_primer_separador("Ana / Luis, Eva"), 3u);
  EXPECT_EQ(posicion_del_primer_separador("Ana"), 3u);
}

TEST(PruebasDeLaPieza, EmpresasGenericosYMinusculas) {
  EXPECT_TRUE(acaba_en_sigla_juridica("Talleres Pérez SL"));
  EXPECT_TRUE(acaba_en_sigla_juridica("Talleres Pérez s.l."));
  // Without a dot or capitals, "sl" is not taken as a legal form; the two checks above pass by one
  // of those signs each.
  EXPECT_FALSE(acaba_en_sigla_juridica("talleres pérez sl"));
  EXPECT_TRUE(es_solo_forma_juridica("S.L."));
  EXPECT_FALSE(es_solo_forma_juridica("Talleres S.L."));
  EXPECT_TRUE(es_texto_generico("Recursos Humanos"));
  EXPECT_FALSE(es_texto_generico("Ana López"));
  EXPECT_FALSE(es_texto_generico(""));
  EXPECT_TRUE(es_texto_llano_en_minusculas("llamó ayer por la tarde"));
  EXPECT_FALSE(es_texto_llano_en_minusculas("ana de la fuente"));
  EXPECT_FALSE(es_texto_llano_en_minusculas("ludwig von mises"));
  EXPECT_FALSE(es_texto_llano_en_minusculas("llamó Ana"));
  EXPECT_TRUE(es_nombre_en_minusculas("ana lópez"));
  EXPECT_FALSE(es_nombre_en_minusculas("ana"));
  EXPECT_FALSE(es_nombre_en_minusculas("para la casa"));
  EXPECT_TRUE(empieza_por_palabra_de_firma("Hermanos Pérez"));
  EXPECT_FALSE(empieza_por_palabra_de_firma("hermanos Pérez"));
  // The cut falls right before "(", so the space stays; with " - " the space belongs to the mark
  // and goes with it.
  EXPECT_EQ(cortar_antes_de_aclaracion("Ana López (gerente)"), "Ana López ");
  EXPECT_EQ(cortar_antes_de_aclaracion("Ana López - gerente"), "Ana López");
  EXPECT_TRUE(empieza_como_nombre("Ana López"));
  EXPECT_FALSE(empieza_como_nombre("ana lópez"));
}

TEST(PartirEnConjuncion, DependeDeLaPalabraSiguiente) {
  const std::string_view t = "Ana López y Luis Gómez";
  EXPECT_TRUE(se_puede_partir_en_conjuncion(t, t.find(" y "), " y "));
  const std::string_view articulo = "Ana López y de la Fuente";
  EXPECT_TRUE(se_puede_partir_en_conjuncion(articulo, articulo.find(" y "), " y "));
  const std::string_view catalan = "Recerca i Innovació";
  EXPECT_FALSE(se_puede_partir_en_conjuncion(catalan, catalan.find(" i "), " i "));
  const std::string_view und = "Anna Müller und Peter Schmidt";
  // The 5 is the byte length of " und ", both spaces included.
  EXPECT_TRUE(hay_persona_tras_conjuncion(und, und.find(" und "), 5));
  const std::string_view cosa = "Anna Müller und die anderen";
  EXPECT_FALSE(hay_persona_tras_conjuncion(cosa, cosa.find(" und "), 5));
}

TEST(ExtraerNombreDePersona, TrasLosTratamientos) {
  EXPECT_EQ(extraer_nombre_de_persona("Dr. Ana de la Fuente vino").value_or(""), "Ana de la Fuente");
  EXPECT_FALSE(extraer_nombre_de_persona("vino ayer").has_value());
  // The piece opens with a capitalised word, not a lower-case link word, so no name is expected;
  // value_or turns that into the empty text.
  EXPECT_EQ(nombre_tras_palabras_de_enlace("Según habló con Ana López").value_or(""), "");
}

}  // namespace
}  // namespace motor::montaje
