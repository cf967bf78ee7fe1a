#include "motor/reglas/reconocedores/cola_de_direccion.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "motor/datos/tablas_de_huellas.h"

namespace motor {
namespace {

// The end reached from the end of `direccion`, the start of `texto`, as the text after it.
std::string cola(const std::string& direccion, const std::string& resto, bool pisos_y_condados) {
  const std::string texto = direccion + resto;
  const SaltosDeLinea saltos(texto);
  const FinDeDireccion r =
      alargar_direccion(texto, saltos, direccion.size(), datos::huellas_de_pisos_y_puertas, pisos_y_condados);
  EXPECT_EQ(r.movido, r.fin != direccion.size());
  // The walk of both kinds at once ends each where its own walk does.
  const FinesDeDireccion dos =
      alargar_direccion_de_las_dos_maneras(texto, saltos, direccion.size(), datos::huellas_de_pisos_y_puertas);
  const FinDeDireccion& suya = pisos_y_condados ? dos.con : dos.sin;
  EXPECT_EQ(suya.fin, r.fin) << direccion << resto;
  EXPECT_EQ(suya.movido, r.movido) << direccion << resto;
  return texto.substr(direccion.size(), r.fin - direccion.size());
}

TEST(ColaDeDireccion, CasosDeLaCola) {
  struct Caso {
    const char* direccion;
    const char* resto;
    const char* sin_pisos;  // what is taken with floors and counties off
    const char* con_pisos;  // and on
  };
  const Caso casos[] = {
      // floors only with the flag
      {"Calle Mayor 12", ", 3.\xC2\xBA B, en Madrid", "", ", 3.\xC2\xBA B"},
      {"Calle Mayor 12", ", 3.\xC2\xBA, y luego", "", ", 3.\xC2\xBA"},
      {"Calle Mayor 12", ", 2.\xC2\xAA 1.\xC2\xAA para", "", ", 2.\xC2\xAA 1.\xC2\xAA"},
      {"Calle Mayor 12", ", 3.\xC2\xBA izq. y", "", ", 3.\xC2\xBA izq"},
      // floor and door words, unit words
      {"Calle Mayor 12", ", Portal 2 y", ", Portal 2", ", Portal 2"},
      {"Calle Mayor 12", ", izquierda, y", ", izquierda", ", izquierda"},
      {"Calle Mayor 12", ", Escalera B, 2", ", Escalera B", ", Escalera B"},  // a single letter after a floor word
      {"1 Main St", ", Apt 4 today", ", Apt 4", ", Apt 4"},
      {"1 Main St", ", Apt. 4B today", ", Apt. 4B", ", Apt. 4B"},
      {"1 Main St", ", Apt today", "", ""},
      {"Calle Mayor", " 4\xC2\xBA B y", " 4\xC2\xBA B", " 4\xC2\xBA B"},
      {"Calle Mayor 12", " 12B y", " 12B", " 12B"},
      // continuation words after a capitalised last word, spaces only
      {"12 Main", " Street, London", " Street", " Street"},
      {"12 Main", ", Street", "", ""},
      {"12 main", " Street", "", ""},
      // postcodes and towns
      {"Calle Mayor 12", " 28013 Madrid", " 28013 Madrid", " 28013 Madrid"},
      {"Calle Mayor 12", ", 28013 Madrid, Tel 91", ", 28013 Madrid", ", 28013 Madrid"},
      {"Calle Mayor 12", " 99013 Madrid", "", ""},
      {"Calle Mayor 12", " 28013 Tel", "", ""},
      {"1 Main St", ", Springfield, IL 62704 now", ", Springfield, IL 62704", ", Springfield, IL 62704"},
      {"1 Main St", ", Springfield, il 62704 now", "", ""},
      {"10 Downing Street", ", London SW1A 2AA.", ", London SW1A 2AA", ", London SW1A 2AA"},
      {"Rua Augusta 5", ", Vila Nova de Gaia, 4400-123", "", ""},
      {"Calle Real 3", ", Alcal\xC3\xA1 de Henares 28801", ", Alcal\xC3\xA1 de Henares 28801",
       ", Alcal\xC3\xA1 de Henares 28801"},
      {"Calle Real 3", ", San Lorenzo de El Escorial 28200", "", ""},  // four words at most before the postcode
      // counties only with the flag and after a comma
      {"Main Street", ", Co. Cork.", "", ", Co. Cork"},
      {"Main Street", ", Ballincollig, County Cork", "", ", Ballincollig, County Cork"},
      {"Main Street", ", Glanmire Ballincollig, Co. Cork", "", ", Glanmire Ballincollig, Co. Cork"},
      {"Main Street", " Co. Cork", "", ""},
      {"Main Street", ", Tel, County Cork", "", ""},  // no place before the county
      {"Main Street", ", Tel Glanmire, Co. Cork", "", ""},
      {"Main Street", ", Cork. County Cork", "", ""},  // nor a full stop after it
      {"Calle Mayor 12", ", Madrid.", "", ""},
      {"Calle Mayor 12", ", Madrid", "", ""},
      // shared steps before the walks part
      {"Calle Mayor 12", ", Portal 2, 3.\xC2\xBA B, en Madrid", ", Portal 2", ", Portal 2, 3.\xC2\xBA B"},
      {"Calle Mayor 12", ", Portal 2, 28013 Madrid, Co. Cork.", ", Portal 2, 28013 Madrid",
       ", Portal 2, 28013 Madrid, Co. Cork"},
      {"Main Street", ", Portal 2, Ballincollig, County Cork", ", Portal 2", ", Portal 2, Ballincollig, County Cork"},
      // nothing after the end, or only a word of running text
      {"Calle Mayor 12", "", "", ""},
      {"Calle Mayor 12", " y luego", "", ""},
      {"Calle Mayor 12", ",  en Madrid", "", ""},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(cola(c.direccion, c.resto, false), c.sin_pisos) << c.direccion << c.resto;
    EXPECT_EQ(cola(c.direccion, c.resto, true), c.con_pisos) << c.direccion << c.resto;
  }
}

TEST(ColaDeDireccion, UnSaltoDeLineaSoloSiEnvuelveProsa) {
  const std::string prosa =
      "Le escribo para confirmar que desde el mes pasado vivimos en Calle Mayor 12";
  ASSERT_GE(prosa.size(), 64u);
  EXPECT_EQ(cola(prosa, "\n28013 Madrid y", false), "\n28013 Madrid");  // a wrap of running text
  EXPECT_EQ(cola("Calle Mayor 12", "\n28013 Madrid", false), "");       // a short line: its end is real
  EXPECT_EQ(cola(prosa, "\n\n28013 Madrid", false), "");                // two line feeds
  const std::string texto = prosa + "\n28013 Madrid";
  const SaltosDeLinea saltos(texto);
  EXPECT_TRUE(salto_de_linea_blando(texto, saltos, prosa.size(), "\n"));
  EXPECT_TRUE(salto_de_linea_blando(texto, saltos, 0, ", "));
  EXPECT_FALSE(salto_de_linea_blando(texto, saltos, prosa.size(), "\n\n"));
}

TEST(ColaDeDireccion, LaColaSeLeeEnVentanasCortas) {
  // A postcode beyond the postcode window is not reached from the town.
  EXPECT_EQ(cola("1 Main St", ", Springfield," + std::string(60, ' ') + "IL 62704", false), "");
  EXPECT_EQ(cola("1 Main St", ", Springfield," + std::string(20, ' ') + "IL 62704", false),
            ", Springfield," + std::string(20, ' ') + "IL 62704");
  // A word that the step window cuts is not taken by its first letters ("St" of "Street"),
  // so no end falls inside a word.
  EXPECT_EQ(cola("12 Main", std::string(30, ' ') + "Street", false), "");
  EXPECT_EQ(cola("12 Main", std::string(20, ' ') + "Street", false), std::string(20, ' ') + "Street");
  // A town ending right at the step window's end, or just inside it, is still read whole from
  // the postcode window, with the postcode or county after it.
  struct Caso {
    std::string resto;
    std::string sin_pisos;
    std::string con_pisos;
  };
  const std::string hasta_el_borde = ", " + std::string(24, ' ') + "Madrid 28013";
  const std::string antes_del_borde = ", " + std::string(23, ' ') + "Madrid 28013 y";
  const std::string condado_al_borde = ", " + std::string(18, ' ') + "Ballincollig, County Cork";
  const std::string condado_antes = ", " + std::string(17, ' ') + "Ballincollig, County Cork.";
  const Caso casos[] = {
      {hasta_el_borde, hasta_el_borde, hasta_el_borde},
      {antes_del_borde, antes_del_borde.substr(0, antes_del_borde.size() - 2),
       antes_del_borde.substr(0, antes_del_borde.size() - 2)},
      {condado_al_borde, "", condado_al_borde},
      {condado_antes, "", condado_antes.substr(0, condado_antes.size() - 1)},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(cola("Main Street", c.resto, false), c.sin_pisos) << c.resto;
    EXPECT_EQ(cola("Main Street", c.resto, true), c.con_pisos) << c.resto;
  }
}

// What a step learns of one word is that word's alone: words of one length, a long word and
// the same words again, in turn, each get their own tail.
TEST(ColaDeDireccion, CadaPalabraTieneSusRespuestas) {
  struct Caso {
    const char* direccion;
    const char* resto;
    const char* sin_pisos;
    const char* con_pisos;
  };
  const Caso casos[] = {
      {"Calle Mayor 12", ", Madrid 28013 y", ", Madrid 28013", ", Madrid 28013"},
      {"Calle Mayor 12", ", Calle 28013 y", "", ""},
      {"Calle Mayor 12", ", Cal\xC3\xA9s 28013 y", ", Cal\xC3\xA9s 28013", ", Cal\xC3\xA9s 28013"},
      {"Calle Mayor 12", ", Portal 2 y", ", Portal 2", ", Portal 2"},
      {"Calle Mayor 12", ", Portas 2 y", "", ""},
      {"1 Main St", ", Apt 4 today", ", Apt 4", ", Apt 4"},
      {"1 Main St", ", Apt today", "", ""},
      {"1 Main St", ", Abcdefghijklmnopqrstuvwxyz 28013 y", ", Abcdefghijklmnopqrstuvwxyz 28013",
       ", Abcdefghijklmnopqrstuvwxyz 28013"},
      {"Main Street", ", Ballincollig, County Cork", "", ", Ballincollig, County Cork"},
      {"Main Street", ", Ballincollog, Tel 91", "", ""},
  };
  for (int vuelta = 0; vuelta < 3; ++vuelta)
    for (size_t k = 0; k < std::size(casos); ++k) {
      const Caso& c = casos[vuelta == 1 ? std::size(casos) - 1 - k : k];
      EXPECT_EQ(cola(c.direccion, c.resto, false), c.sin_pisos) << c.resto << " " << vuelta;
      EXPECT_EQ(cola(c.direccion, c.resto, true), c.con_pisos) << c.resto << " " << vuelta;
    }
}

}  // namespace
}  // namespace motor
