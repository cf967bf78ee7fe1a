/*
 * Runs tables of words through the two common-word predicates and two case tests, comparing each
 * answer with the expected one. A failed row prints its word and the loop goes on, so one run
 * shows every wrong row. The word rows rest on the engine's real lists and tables, so a change to
 * that data can turn a row without any change in code.
 */
#include "motor/reglas/reconocedores/predicados_de_forma.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/texto/predicados_de_palabras.h"

namespace motor {
namespace {

struct Caso {
  const char* palabra;
  bool esperada;
};

TEST(PredicadosDeForma, PalabraCorriente) {
  for (const Caso& c : std::vector<Caso>{{"Adesso", true},    // the common-word list, short fold
                                         {"AHORA", true},
                                         {"Los", true},       // first fingerprint table
                                         {"Grupo", true},     // second fingerprint table
                                         {"Ferrer", false},
                                         {"", false}})
    EXPECT_EQ(es_palabra_corriente(c.palabra), c.esperada) << c.palabra;
}

TEST(PredicadosDeForma, ConocidaOExcluida) {
  for (const Caso& c : std::vector<Caso>{{"Factura", true},           // known
                                         {"Fulano", true},            // excluded once folded
                                         {" Dear\u00a0Sir, ", true},  // folded and trimmed: "dear sir"
                                         {"Dear  Sir", false},        // two spaces stay two
                                         {"Ferrer", false},
                                         {"", false}})
    EXPECT_EQ(es_palabra_conocida_o_excluida(c.palabra), c.esperada) << c.palabra;
}

// One capital is not enough, and a space or digit among the capitals makes the answer false.
TEST(PredicadosDeForma, MayusculasDeUnaPalabra) {
  for (const Caso& c : std::vector<Caso>{{"AB", true},
                                         {"A\u0301B", true},  // a mark between two capitals
                                         {"A", false},
                                         {"AB C", false},
                                         {"AB1", false}})
    EXPECT_EQ(todo_en_mayusculas(c.palabra), c.esperada) << c.palabra;
  // The capital needs a letter after it, so "A1" fails, while a combining mark between the two is
  // passed over.
  for (const Caso& c : std::vector<Caso>{{"A", false},
                                         {"A1", false},
                                         {"Ab", true},
                                         {"ABC", true},
                                         {"AbC", true},
                                         {"aB", false},
                                         {"A\u0301b", true}})
    EXPECT_EQ(empieza_por_mayuscula(c.palabra), c.esperada) << c.palabra;
}

}  // namespace
}  // namespace motor
