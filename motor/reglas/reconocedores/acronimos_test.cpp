#include "motor/reglas/reconocedores/acronimos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace motor {
namespace {

struct Caso {
  std::string texto;
  bool esperada;
};

TEST(Acronimos, Sigla) {
  for (const Caso& c : std::vector<Caso>{{"ACME", true},
                                         {"UGT", true},
                                         {"AT-T", true},       // capitals joined by a hyphen pass
                                         {"D'AC", true},
                                         {"\u00c9DF", true},   // accented capitals are letters
                                         {"A", false},         // one letter
                                         {"A-", false},
                                         {"BMW3", false},      // a digit
                                         {"S.A.", false},      // a dot
                                         {"AB CD", false},     // a space
                                         {"ACMe", false},      // a small letter
                                         {"E\u0301DF", false},  // a combining mark is no letter
                                         {"NOTA", false},      // non-acronym list, folded
                                         {"ATENCI\u00d3N", false},
                                         {"EL", false},        // common word
                                         {"SR", false},        // title table
                                         {"DEAR", false},      // name introducer
                                         {"CALLE", false},     // leading word
                                         {"", false}})
    EXPECT_EQ(es_sigla(c.texto), c.esperada) << c.texto;
}

TEST(Acronimos, PrimeraPalabraEnTabla) {
  for (const Caso& c : std::vector<Caso>{{"Calle Mayor 5", true},
                                         {" \t\nHospital Cl\u00ednico", true},
                                         {"AVENIDA", true},
                                         {"Avda... de la Paz", true},  // trailing dots dropped
                                         {"C/ Mayor", true},
                                         {"c/", true},
                                         {"Xx/ Mayor", false},         // the short-form lookup decides
                                         {"N\u00ba 5", true},
                                         {"N\u00ba\u00b0", true},
                                         {"\u00ba", false},            // nothing left but the sign: no short form
                                         {"12 Garc\u00eda", true},
                                         {"12 garc\u00eda", false},
                                         {"12", false},
                                         {"Ferrer Calle", false},
                                         {"Calleja", false},
                                         {"...", false},
                                         {"", false},
                                         {"   ", false},
                                         {"\u00d8stergade", false},    // first letter outside a-z
                                         {"Universidadessss", false}})  // 16 characters
    EXPECT_EQ(primera_palabra_en_tabla(c.texto), c.esperada) << c.texto;
}

TEST(Acronimos, FiltroDeInicialYLargo) {
  EXPECT_TRUE(filtro_de_inicial_y_largo("calle"));
  EXPECT_TRUE(filtro_de_inicial_y_largo("C\u00e1lle"));   // the same letter and length
  EXPECT_TRUE(filtro_de_inicial_y_largo("\u00c7alle"));   // Ç folds to c
  EXPECT_TRUE(filtro_de_inicial_y_largo("cxxxx"));        // only letter and length count
  EXPECT_TRUE(filtro_de_inicial_y_largo("ca\u0301lle"));  // marks are not counted
  EXPECT_FALSE(filtro_de_inicial_y_largo("call"));  // no leading word of c and 4
  EXPECT_FALSE(filtro_de_inicial_y_largo("\u03b1lle"));   // a Greek first letter
  EXPECT_FALSE(filtro_de_inicial_y_largo(""));
  EXPECT_FALSE(filtro_de_inicial_y_largo(std::string(16, 'c')));
}

TEST(Acronimos, TratamientosBrevesYAnuncios) {
  EXPECT_TRUE(en_tabla_breve_de_tratamientos("D\u00aa"));
  EXPECT_FALSE(en_tabla_breve_de_tratamientos("D\u00aa."));  // raw bytes, no trimming
  EXPECT_FALSE(en_tabla_breve_de_tratamientos("Sr"));
  EXPECT_TRUE(anuncia_un_nombre("Estimado"));
  EXPECT_TRUE(anuncia_un_nombre("QUERIDA"));
  EXPECT_FALSE(anuncia_un_nombre("Estimados"));
}

}  // namespace
}  // namespace motor
