#include "motor/reglas/idiomas/palabras_del_diccionario.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "motor/datos/listas_veladas.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

size_t cubiertas(std::initializer_list<std::string_view> fichas) {
  const std::vector<std::string_view> v(fichas);
  return es_palabra_del_diccionario(v);
}

TEST(PalabraDelDiccionario, CountsTheWordAndItsLeadInWords) {
  struct Caso {
    std::initializer_list<std::string_view> fichas;
    size_t esperado;
  } casos[] = {
      {{"titular"}, 1},
      {{"dni", "titular"}, 1},
      {{"dni", "del", "titular"}, 2},
      {{"de", "la", "empresa"}, 3},
      {{"de", "de", "la", "empresa"}, 3},  // a third lead-in word is not counted
      {{"por", "favor"}, 2},                // a two-word expression
      {{"telefono", "de", "por", "favor"}, 3},
      {{"la", "de", "por", "favor"}, 4},
      {{"favor"}, 0},                       // the second word of an expression needs the first
      {{"dni"}, 0},
      {{"titular", "dni"}, 0},              // only the last token is looked up
      {{"Titular"}, 0},                     // tokens come normalised; a capital is no match
      {{"titular1"}, 0},                    // must end with a letter
      {{"1titular"}, 0},
      {{""}, 0},
      {{}, 0},
  };
  for (const Caso& c : casos) {
    std::string texto;
    for (std::string_view f : c.fichas) texto += std::string(f) + "|";
    EXPECT_EQ(cubiertas(c.fichas), c.esperado) << texto;
  }
  EXPECT_EQ(cubiertas({std::string_view(std::string(32, 'a'))}), 0u);
}

TEST(PalabraDelDiccionario, TheBuiltInListsHoldNormalisedTokens) {
  // Entries are what the phrase windows produce: a-z and 0-9, the pairs joined by one space
  // and short enough for the lookup's buffer.
  for (const ListaVelada* l : {&datos::diccionario_de_palabras, &datos::diccionario_de_pares, &datos::previas_del_diccionario}) {
    EXPECT_GT(l->cuantas, 0u);
    EXPECT_LE(l->mas_larga, 64u);
    for (uint64_t i = 0; i < l->cuantas; ++i) {
      const std::string_view e = entrada_desvelada(*l, i);
      for (char c : e) EXPECT_TRUE((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || (c == ' ' && l == &datos::diccionario_de_pares)) << e;
    }
  }
}

}  // namespace
}  // namespace motor
