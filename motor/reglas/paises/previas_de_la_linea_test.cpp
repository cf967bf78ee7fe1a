#include "motor/reglas/paises/previas_de_la_linea.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/datos/listas_veladas.h"
#include "motor/reglas/paises/contexto_del_candidato.h"

namespace motor {
namespace {

// The stack record reads the same words, in both forms, as the routine that copies them:
// plain ASCII words, words with accents, marks and other scripts, a word too long for the
// record's own room, punctuation glued on, and a line feed that ends the walk.
TEST(PreviasDeLaLinea, ReadsTheWordsOfTheCopyingRoutine) {
  const std::string largo(40, 'X');
  const std::string textos[] = {
      "Tax IRD no. 049-091-850",
      "N\xC3\xBAmero de s\xC3\xA9guro: 123",
      "co\xCC\x81" "de (UEN) #: 123",
      "first line\nIRD 123",
      "a " + largo + " b 123",
      "\xD0\x98\xD0\x9D\xD0\x9D GST-reg: 123",
      "x, y; z. 123",
      "123",
  };
  for (const std::string& texto : textos) {
    const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
    ASSERT_FALSE(fichas.empty()) << texto;
    const size_t i = fichas.size() - 1;
    for (size_t n = 0; n <= 5; ++n) {
      const std::vector<PalabraPrevia> esperadas = palabras_previas_con_bruto(texto, fichas, i, n);
      const PreviasDeLaLinea previas(texto, fichas, i, n);
      ASSERT_EQ(previas.size(), esperadas.size()) << texto << " n=" << n;
      for (size_t k = 0; k < esperadas.size(); ++k) {
        EXPECT_EQ(previas.plegada(k), esperadas[k].plegada) << texto << " k=" << k;
        EXPECT_TRUE(previas.en_bruto_es(k, esperadas[k].en_bruto)) << texto << " k=" << k;
        EXPECT_FALSE(previas.en_bruto_es(k, esperadas[k].en_bruto + "X")) << texto << " k=" << k;
        EXPECT_EQ(previas.presente(esperadas[k].plegada), true);
      }
    }
  }
}

// Neighbouring words joined with nothing between them are looked up as the copies joined
// the same way, short pairs and pairs past the record's own room alike, through the record
// and through the copies.
TEST(PreviasDeLaLinea, PairsAreThoseOfTheJoinedCopies) {
  const std::string largo(40, 'q');
  const std::string textos[] = {
      "Call IRD on 49091850",   "IRD number: 49091850", "tax file number 49091850",
      "GST number 49091850",    "the " + largo + " number 1", "business number 9429012345678",
  };
  const ListaVelada* const listas[] = {&datos::pares_ird_nz, &datos::exclusion_pares_ird_nz, &datos::pares_nzbn,
                                       &datos::pares_uen_singapur};
  size_t encontrados = 0;
  for (const std::string& texto : textos) {
    const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
    const size_t i = fichas.size() - 1;
    const std::vector<PalabraPrevia> v = palabras_previas_con_bruto(texto, fichas, i, 4);
    const PreviasDeLaLinea previas(texto, fichas, i, 4);
    for (const ListaVelada* lista : listas) {
      bool esperado = false;
      for (size_t k = 0; k + 1 < v.size(); ++k)
        esperado |= buscar_en_lista_velada(*lista, v[k + 1].plegada + v[k].plegada).has_value();
      EXPECT_EQ(par_de_palabras_previas_en_lista(previas, *lista), esperado) << texto;
      EXPECT_EQ(par_de_palabras_previas_en_lista(v, *lista), esperado) << texto;
      encontrados += esperado;
    }
  }
  EXPECT_GT(encontrados, 0u);  // some pair of the texts is an entry, so both answers are asked
}

TEST(PreviasDeLaLinea, RawLiteralsCountOnlyInTheirCase) {
  const std::string texto = "ird IRD: 123";
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  const PreviasDeLaLinea previas(texto, fichas, fichas.size() - 1, 4);
  ASSERT_EQ(previas.size(), 2u);
  EXPECT_TRUE(previas.en_bruto_es(0, "IRD"));
  EXPECT_FALSE(previas.en_bruto_es(1, "IRD"));
  EXPECT_TRUE(previas.alguna_en_bruto({"GST", "IRD"}));
  EXPECT_FALSE(previas.alguna_en_bruto({"GST", "Ird"}));
  EXPECT_EQ(previas.plegada(1), "ird");
}

}  // namespace
}  // namespace motor
