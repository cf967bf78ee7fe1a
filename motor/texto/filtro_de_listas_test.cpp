/*
 * Checks the one promise callers of the filter rely on: it may let a foreign word by, but it must
 * not refuse a word that a list holds. Small lists made here and the lexicons are walked entry by
 * entry, each entry asked as a fresh PalabraParaListas.
 */
#include "motor/texto/filtro_de_listas.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "motor/datos/listas_veladas.h"
#include "motor/texto/velo_de_prueba.h"

namespace motor {
namespace {

using prueba::velar_palabras;

// Every entry of every list gets by, whatever its bytes, and the fingerprint the filter
// keeps in the word is the one the lists' lookups read; most words of no list are refused.
TEST(FiltroDeListasVeladas, DejaPasarCadaEntradaYRehusaCasiTodoLoDemas) {
  // The literal is split after \xB1 because the "eca" that follows would be read as more hex
  // digits.
  const auto primera = velar_palabras({"enero", "y", "mu\xC3\xB1" "eca", "12ab"});
  const auto segunda = velar_palabras({"marzo", "", "zz"});
  const ListaVelada* listas[] = {&primera->lista, &segunda->lista};
  const FiltroDeListasVeladas filtro(listas);
  for (const ListaVelada* lista : listas)
    alguna_entrada_velada(*lista, [&](std::string_view e) {
      PalabraParaListas w(e);
      EXPECT_TRUE(filtro.puede(w)) << e;
      // Uses the same w on purpose: the lookup runs on the fingerprint puede has just left in it.
      EXPECT_TRUE(buscar_en_lista_velada(*lista, w).has_value()) << e;
      return false;
    });
  size_t rehusadas = 0;
  for (int k = 0; k < 200; ++k) {
    std::string w(1, 'w');
    w += std::to_string(k);
    PalabraParaListas p(w);
    if (!filtro.puede(p)) ++rehusadas;
  }
  // Chance matches are allowed, up to 19 of the 200.
  EXPECT_GT(rehusadas, 180u);
}

TEST(FiltroDeListasVeladas, UnaListaSinIndiceDejaPasarTodo) {
  auto lista = velar_palabras({"enero"});
  // Without its index the list cannot be searched by fingerprint, so even a word it lacks must
  // pass.
  lista->lista.cache = nullptr;
  const ListaVelada* listas[] = {&lista->lista};
  const FiltroDeListasVeladas filtro(listas);
  PalabraParaListas w("febrero");
  EXPECT_TRUE(filtro.puede(w));
}

TEST(FiltroDeListasVeladas, DejaPasarCadaPalabraDeLosLexicos) {
  const ListaVelada* listas[] = {&datos::lexico_tercero, &datos::lexico_cuarto, &datos::lexico_primero,
                                 &datos::lexico_segundo};
  const FiltroDeListasVeladas filtro(listas);
  size_t vistas = 0;
  for (const ListaVelada* lista : listas)
    alguna_entrada_velada(*lista, [&](std::string_view e) {
      PalabraParaListas w(e);
      ++vistas;
      EXPECT_TRUE(filtro.puede(w)) << e;
      return false;
    });
  // Keeps the test from passing on lists that were barely walked.
  EXPECT_GT(vistas, 60000u);
}

}  // namespace
}  // namespace motor
