/*
 * Checks the list steps on short literal inputs, with the expected answers written out beside
 * them. The walk is run to its end through a helper that gathers the words, while the other steps
 * are called directly on token lists, word lists or text pairs.
 */
#include "motor/reglas/idiomas/pasos_de_listas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace motor {
namespace {

// Both bounds are token indexes and `hasta` is included, so 0 and 3 cover the four tokens of "Juan
// de la Vega".
std::vector<std::string> sin_particulas(const std::string& texto, size_t desde, size_t hasta) {
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  RecorridoSinParticulas r{texto, fichas, desde, hasta, false};
  std::vector<std::string> v;
  while (const auto w = siguiente_sin_particulas(r)) v.emplace_back(*w);
  EXPECT_TRUE(r.terminado);
  EXPECT_FALSE(siguiente_sin_particulas(r).has_value()) << "a finished walk stays finished";
  return v;
}

TEST(SiguienteSinParticulas, PasaPorEncimaDeLasParticulas) {
  EXPECT_EQ(sin_particulas("Juan de la Vega", 0, 3), (std::vector<std::string>{"Juan", "Vega"}));
  // With nothing but particles the first call already passes over the last token and returns none.
  EXPECT_EQ(sin_particulas("de la del", 0, 2), std::vector<std::string>{});
  // "y Ana" lies beyond the last index, so the walk must stop at "Beethoven" although tokens
  // remain.
  EXPECT_EQ(sin_particulas("Ludwig van Beethoven y Ana", 0, 2), (std::vector<std::string>{"Ludwig", "Beethoven"}));
  // A particle in capitals is skipped like one in small letters.
  EXPECT_EQ(sin_particulas("Ana DE Gil", 1, 2), std::vector<std::string>{"Gil"});
  EXPECT_EQ(sin_particulas("Ana Gil", 1, 1), std::vector<std::string>{"Gil"});
}

TEST(AnadirClaveDelToken, PlegadaYSinEspaciosEnLosExtremos) {
  // The literal is split before "a" because a hex escape takes in every hex digit that follows,
  // and "\xAD" would swallow it. The tokens differ in kind: the hyphen and the full stop stay
  // inside one token and fold to a space, while the apostrophe separates two.
  const std::string t = "Jos\xC3\xA9-Mar\xC3\xAD" "a O'Neill S.L";
  const std::vector<TramoDePalabra> f = palabras_del_texto(t);
  std::vector<std::string> claves;
  for (size_t k = 0; k < f.size(); ++k) anadir_clave_del_token(t, f, k, claves);
  EXPECT_EQ(claves, (std::vector<std::string>{"jose maria", "o", "neill", "s l"}));
}

TEST(ListasDePalabras, TablasIncorporadas) {
  using V = std::vector<std::string_view>;
  EXPECT_TRUE(alguna_en_tabla_de_huellas(V{"ana", "gmbh"}));
  EXPECT_FALSE(alguna_en_tabla_de_huellas(V{"ana", "GmbH"})) << "the raw bytes are hashed";
  EXPECT_FALSE(alguna_en_tabla_de_huellas(V{}));

  EXPECT_TRUE(alguna_comun_o_en_mayusculas(V{"Ana", "UE"}));
  EXPECT_FALSE(alguna_comun_o_en_mayusculas(V{"Ana", "X"})) << "one capital is no acronym";
  EXPECT_FALSE(alguna_comun_o_en_mayusculas(V{"Ana", "G1l"}));
  // The capital É takes two bytes, so this passes only if letters are read as characters.
  EXPECT_TRUE(alguna_comun_o_en_mayusculas(V{"Ana", "\xC3\x89LAN"}));
  EXPECT_TRUE(alguna_comun_o_en_mayusculas(V{"Banco"})) << "a common word of the indexed table";
  EXPECT_FALSE(alguna_comun_o_en_mayusculas(V{}));
}

TEST(ContienePalabraEntera, EntreEspaciosOEnLosExtremos) {
  struct Caso {
    const char* palabra;
    const char* texto;
    bool esperado;
  };
  const Caso casos[] = {
      {"gil", "ana gil ruiz", true}, {"gil", "gil ruiz", true},   {"gil", "ana gil", true},
      {"gil", "gil", true},          {"gil", "ana gila gil", true}, {"gil", "ana gilda", false},
      {"gil", "ana agil", false},    {"gil", "ana gil, ruiz", false}, {"gil", "", false},
      {"", "ana", false},
  };
  for (const Caso& c : casos) {
    // Starting from the opposite of the expected answer makes a call that leaves `hallada`
    // unwritten fail, on the early return for an empty word as well.
    bool hallada = !c.esperado;
    EXPECT_EQ(contiene_palabra_entera(c.palabra, c.texto, hallada), c.esperado) << c.texto;
    EXPECT_EQ(hallada, c.esperado) << c.texto;
  }
}

}  // namespace
}  // namespace motor
