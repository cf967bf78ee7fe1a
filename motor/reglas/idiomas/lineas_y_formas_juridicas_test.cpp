/*
 * Checks line splitting, the lone-capital test and the legal-form spelling test against tables of
 * short texts with worked-out answers. The line cases compare byte offsets, so a character past
 * ASCII moves the numbers by its UTF-8 length. The two word tests run rows of input and expected
 * answer, and print the input when a row fails.
 */
#include "motor/reglas/idiomas/lineas_y_formas_juridicas.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace motor {
namespace {

using Tramos = std::vector<std::pair<size_t, size_t>>;

// Turns the spans into pairs of start and end, the end being one past the last byte kept, so that
// whole lists compare at once.
Tramos lineas(std::string_view t) {
  Tramos r;
  for (const TramoDePalabra& l : partir_en_lineas(t)) r.emplace_back(l.inicio, l.fin);
  return r;
}

TEST(LineasYFormasJuridicas, PartirEnLineas) {
  // a CR LF, two spaces b two spaces LF, LF: a, b, an empty third line, an empty last line.
  EXPECT_EQ(lineas("a\r\n  b  \n\n"), (Tramos{{0, 1}, {5, 6}, {9, 9}, {10, 10}}));
  // Each no-break space takes two bytes, so the blank line ends at 6 and its empty span stands
  // there, not at 0.
  EXPECT_EQ(lineas("\u00a0\u00a0\u00a0"), (Tramos{{6, 6}}));
  EXPECT_EQ(lineas(""), (Tramos{{0, 0}}));
  // The trailing trim drops the carriage return first, then the three-byte U+3000 before it; the
  // inner space stays.
  EXPECT_EQ(lineas("\t\funo dos\u3000\r"), (Tramos{{2, 9}}));
  EXPECT_EQ(lineas("uno\vdos"), (Tramos{{0, 7}}));  // a vertical tab is no blank
  EXPECT_EQ(lineas("x\u2009\ny"), (Tramos{{0, 1}, {5, 6}}));
  // ASCII and wider blanks in turn at both ends; empty lines one after another.
  EXPECT_EQ(lineas(" \u00a0\tx \u3000 "), (Tramos{{4, 5}}));
  // The third line covers bytes 2 to 4 and is all blanks, hence {4, 4}.
  EXPECT_EQ(lineas("\n\n  \n"), (Tramos{{0, 0}, {1, 1}, {4, 4}, {5, 5}}));
}

TEST(LineasYFormasJuridicas, LetraMayusculaSola) {
  struct Caso {
    const char* palabra;
    bool esperada;
  };
  // "Ab", "EU" and "E." are refused on their first two ASCII bytes; "A" + U+0301 + "b" has to be
  // decoded, and fails at the second character that is no mark.
  for (const Caso& c : std::vector<Caso>{{"A", true},
                                         {"\u00c1", true},
                                         {"A\u0301", true},
                                         {"A\u0301b", false},
                                         {"\u0301A", true},
                                         {"\u0301", false},
                                         {"", false},
                                         {"Ab", false},
                                         {"EU", false},
                                         {"E.", false},
                                         {"e", false},
                                         {"1", false},
                                         {"\u03a9", true}})
    EXPECT_EQ(es_letra_mayuscula_sola(c.palabra), c.esperada) << c.palabra;
}

TEST(LineasYFormasJuridicas, FormaJuridicaBienEscrita) {
  struct Caso {
    const char* palabra;
    // Affects the answer only for three-letter words without a full stop that are not all
    // capitals.
    const char* clave;
    bool esperada;
  };
  for (const Caso& c : std::vector<Caso>{{"gmbh", "gmbh", true},      // four letters, any case
                                         {"Ltda", "ltda", true},
                                         {"SRL", "xyz", true},        // three capitals, any key
                                         {"srl", "srl", true},
                                         {"Lda", "lda", true},
                                         {"plc", "plc", true},
                                         {"GbR", "gbr", true},
                                         {"sas", "sas", false},       // small letters outside the four
                                         {"Sas", "sas", false},
                                         {"SA", "sa", true},
                                         {"eG", "eg", true},
                                         {"Eg", "eg", false},
                                         {"sa", "sa", false},
                                         {"S", "s", false},
                                         {"S.", "s", true},           // a full stop, whatever its letters
                                         {"s.a", "sa", true},
                                         {"", "sa", false},
                                         {"&", "", false}})
    EXPECT_EQ(forma_juridica_bien_escrita(c.palabra, c.clave), c.esperada) << c.palabra << " / " << c.clave;
}

}  // namespace
}  // namespace motor
