/*
 * Pins the word test directly on literals, and the two walks through helpers that split a text
 * with palabras_del_texto and copy the answer into a comparable, printable struct. Expected
 * indexes are zero-based token positions, not byte offsets, so accented letters do not shift them.
 */
#include "motor/reglas/idiomas/rachas_de_mayusculas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace motor {
namespace {

// InicioDeRacha declares no equality, which EXPECT_EQ needs, so its two fields are copied here.
struct Respuesta {
  bool calificada;
  size_t primera;
  bool operator==(const Respuesta&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Respuesta.
void PrintTo(const Respuesta& r, std::ostream* os) { *os << "(" << r.calificada << ", " << r.primera << ")"; }

Respuesta capitalizado(std::string_view texto, size_t i, size_t limite) {
  // The walk takes a span over this vector, which must live through the call; the answer holds an
  // index and no view.
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  const InicioDeRacha r = inicio_de_nombre_capitalizado(texto, fichas, i, limite);
  return {r.calificada, r.primera};
}

Respuesta siglas(std::string_view texto, size_t i) {
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  const InicioDeRacha r = inicio_de_siglas_en_mayusculas(texto, fichas, i);
  return {r.calificada, r.primera};
}

TEST(RachasDeMayusculas, PalabraEnMayusculas) {
  struct Caso {
    const char* texto;
    bool esperada;
  };
  // "A" passes the letter test and fails on the count, while "AT&T" and "O'NEILL" stop at their
  // first ASCII byte that is no capital.
  for (const Caso& c : std::vector<Caso>{{"ACME", true},
                                         {"\u00c9LAN", true},
                                         {"\u03a9\u03a3", true},
                                         {"A", false},
                                         {"ACME2", false},
                                         {"AT&T", false},
                                         {"O'NEILL", false},
                                         {"E\u0301LAN", false},  // a combining mark
                                         {"ACMe", false},
                                         {"", false}})
    EXPECT_EQ(es_palabra_en_mayusculas(c.texto), c.esperada) << c.texto;
}

TEST(RachasDeMayusculas, NombreCapitalizado) {
  EXPECT_EQ(capitalizado("Ana Ruiz", 1, 5), (Respuesta{true, 0}));
  // With a limit of 1 the walk never looks at Ana.
  EXPECT_EQ(capitalizado("Ana Ruiz", 1, 1), (Respuesta{true, 1}));
  EXPECT_EQ(capitalizado("vino Ana Mar\u00eda Ruiz SL", 3, 5), (Respuesta{true, 1}));
  EXPECT_EQ(capitalizado("vino Ana Mar\u00eda Ruiz SL", 3, 2), (Respuesta{true, 2}));
  EXPECT_EQ(capitalizado("vino Ana Mar\u00eda Ruiz SL", 4, 5), (Respuesta{false, 4}));  // SL is no capitalised word
  // Token 2 is one past the end, so the bounds test must answer before any token is read.
  EXPECT_EQ(capitalizado("Ana Ruiz", 2, 5), (Respuesta{false, 2}));
  // A lone capital joins only across an apostrophe or a middle dot.
  EXPECT_EQ(capitalizado("de D\u2019Angelo", 2, 5), (Respuesta{true, 1}));
  // D joins through the apostrophe; "de" then has a simple gap but is neither capitalised nor a
  // lone capital, so the run begins at 1.
  EXPECT_EQ(capitalizado("de D'Angelo", 2, 5), (Respuesta{true, 1}));
  // The apostrophe alone is not enough: the small l stops the walk, and Juan is never reached.
  EXPECT_EQ(capitalizado("Juan l'Angelo", 2, 5), (Respuesta{true, 2}));
  EXPECT_EQ(capitalizado("Juan D Angelo", 2, 5), (Respuesta{true, 2}));
  // Two spaces, a comma or a line break end the run.
  EXPECT_EQ(capitalizado("Ana  Ruiz", 1, 5), (Respuesta{true, 1}));
  EXPECT_EQ(capitalizado("Ana, Ruiz", 1, 5), (Respuesta{true, 1}));
  EXPECT_EQ(capitalizado("Ana\nRuiz", 1, 5), (Respuesta{true, 1}));
  // A no-break space counts as one simple space, though it takes two bytes in UTF-8.
  EXPECT_EQ(capitalizado("Ana\u00a0Ruiz", 1, 5), (Respuesta{true, 0}));
}

TEST(RachasDeMayusculas, SiglasEnMayusculas) {
  EXPECT_EQ(siglas("AAA BBB CCC DDD", 3), (Respuesta{true, 1}));  // three words at most
  // Two joins from token 2 reach index 0, the longest run allowed.
  EXPECT_EQ(siglas("AAA BBB CCC DDD", 2), (Respuesta{true, 0}));
  // The walk returns as soon as it reaches token 0, since another join test would read before the
  // list.
  EXPECT_EQ(siglas("AAA BBB", 1), (Respuesta{true, 0}));
  EXPECT_EQ(siglas("AAA", 0), (Respuesta{true, 0}));
  EXPECT_EQ(siglas("la ACME SA", 2), (Respuesta{true, 1}));
  EXPECT_EQ(siglas("AAA, BBB CCC", 2), (Respuesta{true, 1}));  // the comma ends the run
  // Bbb breaks the run, so AAA beyond it is not considered.
  EXPECT_EQ(siglas("AAA Bbb CCC", 2), (Respuesta{true, 2}));
  EXPECT_EQ(siglas("AAA Bbb", 1), (Respuesta{false, 1}));
  EXPECT_EQ(siglas("AAA", 1), (Respuesta{false, 1}));
}

}  // namespace
}  // namespace motor
