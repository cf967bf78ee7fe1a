/*
 * Runs the name walk, the occurrence lookup and the first-character test over short texts. Two
 * helpers serve the walk: one makes a span from the first place where a part stands in the text,
 * the other drains the cursor into strings of its own and checks that it stopped right after the
 * last span.
 */
#include "motor/reglas/reconocedores/utilidades_de_personas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/nucleo/categorias.h"

namespace motor {
namespace {

Tramo tramo_de(const std::string& texto, std::string_view parte, uint8_t categoria) {
  const size_t p = texto.find(parte);
  return Tramo{p, p + parte.size(), categoria, 1, 0};
}

std::vector<std::string> nombres(const std::string& texto, const std::vector<Tramo>& tramos, const ListaActual* lista) {
  RecorridoDePersonas r{tramos, 0, texto, lista};
  std::vector<std::string> v;
  while (const auto n = siguiente_persona_de_varias_palabras(r)) v.emplace_back(*n);
  EXPECT_EQ(r.posicion, tramos.size());
  return v;
}

TEST(SiguientePersonaDeVariasPalabras, SoloNombresCompletosDeUnaLinea) {
  const std::string t = "Ana Gil; Ana B; Anastasia; Eva\nRuiz;  Luis Mora ; Banco Sol; Olvidada Pérez.";
  const std::vector<Tramo> tramos = {
      tramo_de(t, "Ana Gil", categoria::kPersona),     tramo_de(t, "Ana B", categoria::kPersona),
      tramo_de(t, "Anastasia", categoria::kPersona),   tramo_de(t, "Eva\nRuiz", categoria::kPersona),
      tramo_de(t, " Luis Mora ", categoria::kPersona), tramo_de(t, "Banco Sol", categoria::kOrganizacion),
      tramo_de(t, "Olvidada P\xC3\xA9rez", categoria::kPersona),
  };
  // "Ana B" has two words but only five characters, "Anastasia" is one word, "Eva\nRuiz" crosses a
  // line and "Banco Sol" is no person span. The spaces inside the span of "Luis Mora" are trimmed.
  EXPECT_EQ(nombres(t, tramos, nullptr), (std::vector<std::string>{"Ana Gil", "Luis Mora", "Olvidada P\xC3\xA9rez"}));
  ListaActual lista;
  // The forgotten value is in small letters and the text has a capital, so the lookup must match
  // without regard to case.
  lista.cadenas = {"olvidada"};
  EXPECT_EQ(nombres(t, tramos, &lista), (std::vector<std::string>{"Ana Gil", "Luis Mora"}));
  EXPECT_EQ(nombres(t, {tramos[5]}, nullptr), std::vector<std::string>{});
  EXPECT_EQ(nombres(t, {}, nullptr), std::vector<std::string>{});
}

TEST(UltimaAparicionSeguidaDeEspacio, LaUltimaConEspacioOSaltoDetras) {
  struct Caso {
    std::string texto;
    std::string frase;
    bool hallada;
    size_t posicion;
  };
  // In the third case the name stands at 0, 15 and 27; nothing follows the one at 27, so 15 is the
  // last that counts. In the fifth a comma follows the second hit, which leaves the first, at 0.
  const Caso casos[] = {
      {"Firma: Ana Gil", "Ana Gil", false, 0},
      {"Ana Gil, y Ana Gil", "Ana Gil", false, 0},
      {"Ana Gil dijo a Ana Gil\nque Ana Gil", "Ana Gil", true, 15},
      {"Ana Gil\xC2\xA0y", "Ana Gil  \t", true, 0},
      {"Ana Gil y Ana Gil,", "Ana Gil", true, 0},
      {"Ana Gila y", "Ana Gil", false, 0},
      {"", "Ana Gil", false, 0},
  };
  std::vector<Apariciones> apariciones;
  for (const Caso& c : casos) {
    ultima_aparicion_seguida_de_espacio(apariciones, c.texto, c.frase);
    ASSERT_FALSE(apariciones.empty());
    EXPECT_EQ(apariciones.back().hallada, c.hallada) << c.texto;
    if (c.hallada) {
      EXPECT_EQ(apariciones.back().posicion, c.posicion) << c.texto;
    }
  }
  EXPECT_EQ(apariciones.size(), std::size(casos)) << "one pair per call";
}

TEST(EmpiezaPorAlfanumericoOGuion, PrimerCaracter) {
  // The accented, Greek and superscript characters show that the test reads whole characters
  // beyond ASCII; below, the en dash is refused because only the hyphen-minus counts.
  for (const char* si : {"-2", "\xC3\xA9", "7", "a", "Z", "\xCE\xB1", "\xC2\xB2"}) EXPECT_TRUE(empieza_por_alfanumerico_o_guion(si)) << si;
  for (const char* no : {" ", ",", ".", "'", "", "\xE2\x80\x93", "_"}) EXPECT_FALSE(empieza_por_alfanumerico_o_guion(no)) << no;
}

}  // namespace
}  // namespace motor
