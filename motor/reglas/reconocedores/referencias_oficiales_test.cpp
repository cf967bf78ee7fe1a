#include "motor/reglas/reconocedores/referencias_oficiales.h"

#include <gtest/gtest.h>

#include <string>

#include "motor/nucleo/categorias.h"

namespace motor {
namespace {

struct Caso {
  const char* texto;
  bool es_referencia;
};

TEST(ReferenciasOficiales, ReferenciasDeLosBoletines) {
  const Caso casos[] = {
      {"BOE-A-2023-12345", true},
      {"BORME-C-2019-4521", true},
      {"BOE-B-2021-3344-1", true},     // five pieces
      {"  BOE-A-2023-12345.;, ", true},  // white space and trailing punctuation go
      {"BOE-A-2023", false},           // three pieces
      {"BOE-A-2023-1-2-3", false},     // six pieces
      {"BOE-a-2023-12345", false},     // the letter is a capital
      {"BOE-AB-2023-12345", false},
      {"BOE-A-23-12345", false},       // the year has four digits
      {"BOE-A-2023-12a45", false},
      {"BOE-A-2023-", false},          // an empty number is no number
      {"DOGC-A-2023-12345", false},
      {"boe-A-2023-12345", false},
      {"BOE-A-2023-12345)", false},    // only ; , . are dropped at the end
  };
  for (const Caso& c : casos) {
    const std::string t = std::string("ver ") + c.texto + " hoy";
    const uint64_t inicio = 4, fin = 4 + std::string(c.texto).size();
    EXPECT_EQ(no_es_referencia_de_boletin(t, inicio, fin), !c.es_referencia) << c.texto;
  }
}

TEST(ReferenciasOficiales, LimitesQueNoSePuedenLeerSeQuedan) {
  const std::string t = "BOE-A-2023-12345 \xC3\xA1";
  EXPECT_TRUE(no_es_referencia_de_boletin(t, 5, 2));
  EXPECT_TRUE(no_es_referencia_de_boletin(t, 0, t.size() + 1));
  EXPECT_TRUE(no_es_referencia_de_boletin(t, 0, t.size() - 1));  // inside the last character
  EXPECT_FALSE(no_es_referencia_de_boletin(t, 0, 16));
}

TEST(ReferenciasOficiales, ExpedientesParlamentarios) {
  const Caso casos[] = {
      {"184/000123", true},
      {" 184/000123),", true},
      {"184/00012", false},
      {"1840/00123", false},
      {"184-000123", false},
      {"184/0001234", false},
  };
  for (const Caso& c : casos) {
    const std::string t = c.texto;
    EXPECT_EQ(no_es_expediente_parlamentario(t, Tramo{0, t.size(), categoria::kIdentificador, 1, 0}), !c.es_referencia) << c.texto;
  }
  // Only identifiers found by their shape or context are file numbers.
  EXPECT_TRUE(no_es_expediente_parlamentario("184/000123", Tramo{0, 10, categoria::kTelefono, 1, 0}));
  EXPECT_TRUE(no_es_expediente_parlamentario("184/000123", Tramo{0, 11, categoria::kIdentificador, 1, 0}));
}

}  // namespace
}  // namespace motor
