#include "motor/reglas/transversales/nombres_de_correos_y_repetidos.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/reglas/tramos_de_prueba.h"

namespace motor {
namespace {

std::string describir(std::string_view texto, const std::vector<Tramo>& tramos) {
  return prueba::tramos_descritos(texto, tramos, /*con_confianza=*/true);
}

// The text's e-mail span, then what the step adds after it.
std::string con_correo(std::string_view texto) {
  const size_t a = texto.find("ana.gil@");
  std::vector<Tramo> tramos = {{a, a + 18, categoria::kCorreo, 2, 0}};
  nombres_escritos_en_correos(texto, tramos);
  tramos.erase(tramos.begin());
  return describir(texto, tramos);
}

TEST(NombresDeCorreos, TheNameAnAddressSpellsIsFound) {
  struct Caso {
    std::string_view texto, tramos;
  };
  constexpr Caso kCasos[] = {
      {"Escriba a ana.gil@ejemplo.es y pregunte por Ana Gil.", "[Ana Gil]236/1 "},
      {"Escriba a ana.gil@ejemplo.es: Ana Gil, directora.", "[Ana Gil]236/1 "},
      {"Escriba a ana.gil@ejemplo.es: \xC3\x81na G\xC3\xADl.", "[\xC3\x81na G\xC3\xADl]236/1 "},  // accents
      {"Escriba a ana.gil@ejemplo.es y pregunte por ana gil.", ""},
      {"Escriba a ana.gil@ejemplo.es y pregunte por Ana  Gil.", ""},
      {"Escriba a ana.gil@ejemplo.es y pregunte por Ana\nGil.", ""},
      {"Escriba a ana.gil@ejemplo.es y pregunte por Ana, Gil.", ""},
      {"Escriba a ana.gil@ejemplo.es y pregunte por Ana Mar Gil o Gil Ana Gil.", "[Ana Gil]236/1 "},  // a word between
      {"Escriba a ana.gil@ejemplo.es: Anita Gil o Ana Gil.", "[Ana Gil]236/1 "},  // a longer word of its letters
      {"Escriba a ana.gil@ejemplo.es: \xC3\x81na Gil o An\xC3\xA1 Gil.",
       "[\xC3\x81na Gil]236/1 [An\xC3\xA1 Gil]236/1 "},  // an accent on its first letter or a later one
  };
  for (const Caso& c : kCasos) EXPECT_EQ(con_correo(c.texto), c.tramos) << c.texto;
  // A department's address spells no person.
  const std::string_view texto = "Recursos Humanos <recursos.humanos@acme.es>";
  std::vector<Tramo> tramos = {{18, 42, categoria::kCorreo, 2, 0}};
  nombres_escritos_en_correos(texto, tramos);
  EXPECT_EQ(tramos.size(), 1u);
}

TEST(NombresDeCorreos, TwoAddressesOfOnePairGiveTheNameOnceAndSpansBlockIt) {
  const std::string_view texto = "ana.gil@a.es, ana.gil@b.es: Ana Gil";
  std::vector<Tramo> tramos = {{0, 12, categoria::kCorreo, 2, 0}, {14, 26, categoria::kCorreo, 2, 0}};
  nombres_escritos_en_correos(texto, tramos);
  EXPECT_EQ(describir(texto, tramos), "[ana.gil@a.es]239/2 [ana.gil@b.es]239/2 [Ana Gil]236/1 ");

  std::vector<Tramo> ya = {{0, 12, categoria::kCorreo, 2, 0}, {28, 35, categoria::kOrganizacion, 1, 0}};
  nombres_escritos_en_correos(texto, ya);
  EXPECT_EQ(ya.size(), 2u);

  // Without an address nothing is read.
  std::vector<Tramo> sin = {{28, 35, categoria::kPersona, 1, 0}};
  nombres_escritos_en_correos(texto, sin);
  EXPECT_EQ(sin.size(), 1u);
}

TEST(ValoresRepetidos, LongIdentifiersAndOrganisationsAreMarkedAgain) {
  // 9 characters: searched; 8: not; inside a longer word: not taken.
  const std::string_view t1 = "Ref AB1234567 y AB1234567; X1234567 y X1234567; xAB1234567";
  std::vector<Tramo> a = {{4, 13, categoria::kNss, 2, 0}, {27, 35, categoria::kNss, 1, 0}};
  otras_apariciones_de_valores(t1, a);
  EXPECT_EQ(describir(t1, a), "[AB1234567]3/2 [AB1234567]3/2 [X1234567]3/1 ");

  // An organisation: an inner span of the same kind gives way, a stronger one keeps the
  // occurrence out, an open span of its exact bounds takes its kind.
  const std::string_view t2 = "Acme Iberia SL firma. Acme Iberia SL paga. Acme Iberia SL cobra. Acme Iberia SL.";
  std::vector<Tramo> b = {{0, 14, categoria::kOrganizacion, 1, 0},
                          {22, 26, categoria::kOrganizacion, 1, 0},
                          {43, 57, categoria::kCorreo, 2, 0},
                          {65, 79, categoria::kPendiente, 1, 0}};
  otras_apariciones_de_valores(t2, b);
  EXPECT_EQ(describir(t2, b),
            "[Acme Iberia SL]237/1 [Acme Iberia SL]237/1 [Acme Iberia SL]239/2 [Acme Iberia SL]237/1 ");
}

// An occurrence with a span of its own bounds and kind is left as it is, one with a span of
// its bounds and an open kind takes the value's kind, and one at the text's end is marked;
// in a list out of order by start the same spans keep the same occurrences out.
TEST(ValoresRepetidos, AnOccurrenceWithItsOwnSpanIsLeftAsItIs) {
  const std::string_view t = "Ref AB1234567, AB1234567 y AB1234567";
  struct Caso {
    std::vector<Tramo> tramos;
    std::string_view esperado;
  };
  const Caso casos[] = {
      {{{4, 13, categoria::kNss, 2, 0}, {15, 24, categoria::kNss, 1, 0}}, "[AB1234567]3/2 [AB1234567]3/1 [AB1234567]3/2 "},
      {{{4, 13, categoria::kNss, 2, 0}, {15, 24, categoria::kPendiente, 1, 0}},
       "[AB1234567]3/2 [AB1234567]3/2 [AB1234567]3/2 "},
      {{{15, 24, categoria::kNss, 1, 0}, {4, 13, categoria::kNss, 2, 0}}, "[AB1234567]3/2 [AB1234567]3/1 [AB1234567]3/1 "},
  };
  for (const Caso& c : casos) {
    std::vector<Tramo> tramos = c.tramos;
    otras_apariciones_de_valores(t, tramos);
    EXPECT_EQ(describir(t, tramos), c.esperado);
  }
}

// The values left for a later search of the same text, with the occurrences the search gave:
// of a value that overlaps itself, only those that do not overlap, as of any value.
TEST(ValoresRepetidos, TheValuesLookedForAreLeftWithTheirOccurrences) {
  const std::string_view t = "AB1234567 xAB1234567 \xC3\xA9" "AB1234567 y ABAB-ABAB-ABAB Acme Iberia SL, AB1234567";
  std::vector<Tramo> tramos = {{0, 9, categoria::kNss, 2, 0},
                               {35, 44, categoria::kNss, 2, 0},
                               {50, 64, categoria::kOrganizacion, 1, 0}};
  ValoresBuscadosEnElTexto buscados;
  buscados.valores = {"left from before"};
  otras_apariciones_de_valores(t, tramos, &buscados);
  EXPECT_EQ(buscados.texto.data(), t.data());
  EXPECT_THAT(buscados.valores, ::testing::ElementsAre("AB1234567", "ABAB-ABAB", "Acme Iberia SL"));
  std::vector<std::pair<uint32_t, uint64_t>> lugares;
  for (const ValoresBuscadosEnElTexto::Lugar& l : buscados.lugares) lugares.emplace_back(l.valor, l.inicio);
  EXPECT_EQ(lugares, (std::vector<std::pair<uint32_t, uint64_t>>{{0, 0}, {0, 11}, {0, 23}, {1, 35}, {2, 50}, {0, 66}}));

  // Nothing looked for leaves nothing, whatever the record held.
  std::vector<Tramo> ninguno;
  otras_apariciones_de_valores("", ninguno, &buscados);
  EXPECT_TRUE(buscados.valores.empty());
  EXPECT_TRUE(buscados.lugares.empty());
}

}  // namespace
}  // namespace motor
