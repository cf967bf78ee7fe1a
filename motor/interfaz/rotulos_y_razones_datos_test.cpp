// Golden checks of the shipped photo-chip labels and suggestion reasons. The sources are
// read exactly as the build reads them, so these tests only add what the generator cannot
// see from one file alone: the tables must line up with each other and with the way the
// label entry and the application use them.
#include "motor/datos/generador/fuentes_de_listas.h"
#include "motor/datos/generador/rutas_de_fuentes.h"
#include "motor/texto/pruebas_de_caracteres.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace motor {
namespace {

constexpr size_t kRotulos = 56;

std::vector<std::string> entradas(const std::string& archivo) {
  const std::filesystem::path ruta = generador::ruta_de_fuente(MOTOR_DATOS_FUENTE, archivo);
  std::ifstream f(ruta, std::ios::binary);
  EXPECT_TRUE(f) << ruta;
  std::stringstream contenido;
  contenido << f.rdbuf();
  try {
    return generador::leer_lista(ruta.string(), contenido.str()).entradas;
  } catch (const generador::ErrorDeFuente& e) {
    ADD_FAILURE() << e.what();
    return {};
  }
}

// A text table the user reads: every entry present and without stray blanks at its ends,
// which would show as a misaligned chip or a double space after the marker.
void comprobar_textos(const std::string& archivo, size_t cuantas, bool vacias) {
  SCOPED_TRACE(archivo);
  const std::vector<std::string> e = entradas(archivo);
  ASSERT_EQ(e.size(), cuantas);
  for (size_t i = 0; i < e.size(); ++i) {
    if (e[i].empty()) {
      EXPECT_TRUE(vacias) << "entry " << i << " is empty";
      continue;
    }
    EXPECT_FALSE(es_espacio_o_tabulador(e[i].front()) || es_espacio_o_tabulador(e[i].back())) << "entry " << i << ": \"" << e[i] << "\"";
    EXPECT_EQ(e[i].find("  "), std::string::npos) << "entry " << i << ": \"" << e[i] << "\"";
  }
}

TEST(RotulosDatos, LabelTablesHoldOneTextPerKey) {
  for (int k = 0; k < 6; ++k) comprobar_textos("rotulos." + std::to_string(k) + ".txt", kRotulos, false);
  comprobar_textos("rotulos_ar.txt", kRotulos, true);
  comprobar_textos("rotulos_br.txt", kRotulos, true);
}

// Keys and aliases are matched byte for byte against what the photo-policy script writes,
// so a duplicate would hide its second label and an alias equal to a key would never be
// reached as an alias.
TEST(RotulosDatos, KeysAndAliasesAreDistinctAsciiNames) {
  const std::vector<std::string> claves = entradas("claves_de_rotulo.txt");
  const std::vector<std::string> alias = entradas("alias_de_rotulo.txt");
  ASSERT_EQ(claves.size(), kRotulos);
  ASSERT_EQ(alias.size(), 2u);
  std::set<std::string> vistas;
  auto es_nombre = [](const std::string& s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c > ' ' && c < 0x7F; });
  };
  for (const std::string& c : claves) {
    EXPECT_TRUE(c.size() >= 3 && c.size() <= 26) << c;
    EXPECT_TRUE(es_nombre(c)) << c;
    EXPECT_TRUE(vistas.insert(c).second) << "key given twice: " << c;
  }
  for (const std::string& a : alias) {
    EXPECT_TRUE(a.size() >= 6 && a.size() <= 21) << a;
    EXPECT_TRUE(es_nombre(a)) << a;
    EXPECT_TRUE(vistas.insert(a).second) << "alias equal to a key or to the other alias: " << a;
  }
}

// The application asks for these keys by name whatever the script says: "otros" is its
// fallback when a key has no label, and the watermark screen's two chips fall back to
// their own names as label keys when the script fails.
TEST(RotulosDatos, KeysTheApplicationNamesExist) {
  const std::vector<std::string> claves = entradas("claves_de_rotulo.txt");
  for (const char* clave : {"otros", "numero", "nacimiento"})
    EXPECT_NE(std::find(claves.begin(), claves.end(), clave), claves.end()) << clave;
}

// A regional entry is read only instead of its base entry; one that repeats the base
// entry says nothing and hides that the two were meant to differ.
TEST(RotulosDatos, RegionalLabelsDifferFromTheirBase) {
  struct Variante {
    const char* archivo;
    const char* base;
  };
  for (const Variante& v : {Variante{"rotulos_ar.txt", "rotulos.1.txt"}, Variante{"rotulos_br.txt", "rotulos.5.txt"}}) {
    SCOPED_TRACE(v.archivo);
    const std::vector<std::string> variante = entradas(v.archivo);
    const std::vector<std::string> base = entradas(v.base);
    ASSERT_EQ(variante.size(), base.size());
    size_t llenas = 0;
    for (size_t i = 0; i < variante.size(); ++i) {
      if (variante[i].empty()) continue;
      ++llenas;
      EXPECT_NE(variante[i], base[i]) << "entry " << i << " should be left empty";
    }
    EXPECT_GT(llenas, 0u);
  }
}

// The analysis answer reads reason n for category n, so every language needs exactly one
// reason per category key; a reason table that lags behind the key list would give the
// later categories their neighbour's reason.
TEST(RotulosDatos, ReasonTablesHoldOneReasonPerCategory) {
  const size_t categorias = entradas("claves_de_categoria.txt").size();
  ASSERT_GT(categorias, 0u);
  for (int k = 0; k < 6; ++k) comprobar_textos("razones." + std::to_string(k) + ".txt", categorias, false);
}

}  // namespace
}  // namespace motor
