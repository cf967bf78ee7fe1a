// The Eircode check and the category a postcode span gets.
#include "motor/nucleo/categorias.h"
#include "motor/reglas/paises/eircode.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "motor/nucleo/catalogo_de_reglas.h"

namespace motor {
namespace {

TEST(Eircode, ClaveDeRutaEIdentificador) {
  struct Caso {
    std::string_view clave, identificador;
    bool valido;
  };
  const Caso casos[] = {
      {"D02", "X285", true},  {"D6W", "1234", true},  {"A41", "K2T6", true},  {"Y35", "AC9H", true},
      {"A65", "F4E2", false},  // no such routing key
      {"D00", "X285", false},  {"D02", "X2B5", false},  // B is not an identifier letter
      {"d02", "x285", false},  {"D02", "x285", false}, {"D02", "X28", false}, {"D2", "X285", false},
      {"A40", "X285", false},  {"Y36", "X285", false},  // just outside the ends of the list
  };
  for (const Caso& c : casos) EXPECT_EQ(eircode_valido(c.clave, c.identificador), c.valido) << c.clave << c.identificador;
}

TEST(Eircode, CategoriaYConfianzaDelTramo) {
  const auto catalogo = nuevo_catalogo_de_reglas();
  struct Caso {
    std::string_view texto, codigo;
    uint8_t categoria, confianza;
  };
  const Caso casos[] = {
      {"Eircode: A41 K2T6", "A41 K2T6", categoria::kIeEircode, 2},
      {"Eircode: D6W 1234", "D6W 1234", categoria::kIeEircode, 2},  // the label makes it an Eircode
      {"at D02 X285 today", "D02 X285", categoria::kIeEircode, 1},  // a letter in the identifier
      {"at D6W 1234 today", "D6W 1234", categoria::kDireccion, 1},  // digits only: some postcode
      {"at D02X285\n", "D02X285", categoria::kIeEircode, 1},
  };
  for (const Caso& c : casos) {
    std::vector<Tramo> tramos;
    const size_t inicio = c.texto.find(c.codigo);
    anadir_codigo_postal(c.texto, inicio, inicio + c.codigo.size(), catalogo->frases_de_eircode, tramos);
    ASSERT_EQ(tramos.size(), 1u);
    EXPECT_EQ(tramos[0].inicio, inicio);
    EXPECT_EQ(tramos[0].fin, inicio + c.codigo.size());
    EXPECT_EQ(tramos[0].categoria, c.categoria) << c.texto;
    EXPECT_EQ(tramos[0].confianza, c.confianza) << c.texto;
  }
}

}  // namespace
}  // namespace motor
