// Golden checks of the shipped category nouns: the singular and plural noun of every category
// in the six languages, and the Brazilian Portuguese names with their nouns. The sources are
// read exactly as the build reads them, so these tests only add what the generator cannot see
// from one file alone: tables that line up with the category list and with each other, texts a
// result panel can show as they are, and Brazilian names the application can really ask for.
#include "motor/comun/utf8.h"
#include "motor/datos/generador/fuentes_de_listas.h"
#include "motor/datos/generador/rutas_de_fuentes.h"
#include "motor/texto/pruebas_de_caracteres.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace motor {
namespace {

constexpr size_t kNombresBrasilenos = 243;

std::string leer_archivo(const std::string& archivo) {
  const std::filesystem::path ruta = generador::ruta_de_fuente(MOTOR_DATOS_FUENTE, archivo);
  std::ifstream f(ruta, std::ios::binary);
  EXPECT_TRUE(f) << ruta;
  std::stringstream contenido;
  contenido << f.rdbuf();
  return contenido.str();
}

std::vector<std::string> entradas(const std::string& archivo) {
  try {
    return generador::leer_lista(archivo, leer_archivo(archivo)).entradas;
  } catch (const generador::ErrorDeFuente& e) {
    ADD_FAILURE() << e.what();
    return {};
  }
}

std::string recortar(const std::string& s) {
  const size_t a = s.find_first_not_of(' ');
  return a == std::string::npos ? "" : s.substr(a, s.find_last_not_of(' ') - a + 1);
}

// The marker labels of CATEGORIAS.md with their category code, from the rows
// "| code | key | country | what it is | es | de | fr | it | pt |"; the labels are the last
// five cells, so a "|" inside the description cannot shift them.
std::map<std::string, size_t> etiquetas_de_la_tabla() {
  std::map<std::string, size_t> etiquetas;
  std::istringstream tabla(leer_archivo("CATEGORIAS.md"));
  for (std::string linea; std::getline(tabla, linea);) {
    if (linea.size() < 3 || linea[0] != '|' || linea[2] < '0' || linea[2] > '9') continue;
    std::vector<std::string> celdas;
    for (size_t desde = 1, hasta; (hasta = linea.find('|', desde)) != std::string::npos; desde = hasta + 1)
      celdas.push_back(recortar(linea.substr(desde, hasta - desde)));
    if (celdas.size() < 9) continue;
    const size_t codigo = std::stoul(celdas[0]);
    for (size_t i = celdas.size() - 5; i < celdas.size(); ++i) etiquetas.emplace(celdas[i], codigo);
  }
  return etiquetas;
}

// The category of every name the Brazilian list may hold: the keys (marker language 0) by
// their position, and the marker labels of the other languages.
std::map<std::string, size_t> nombres_de_categoria() {
  std::map<std::string, size_t> nombres = etiquetas_de_la_tabla();
  const std::vector<std::string> claves = entradas("claves_de_categoria.txt");
  for (size_t c = 0; c < claves.size(); ++c) nombres[claves[c]] = c;
  return nombres;
}

// A noun is shown as it is after a count ("3 personas"): a blank at either end or a double
// blank would show in the panel, and invalid UTF-8 would break the answer the panel decodes.
void comprobar_nombres(const std::string& archivo, size_t cuantas) {
  SCOPED_TRACE(archivo);
  const std::vector<std::string> e = entradas(archivo);
  ASSERT_EQ(e.size(), cuantas);
  for (size_t i = 0; i < e.size(); ++i) {
    ASSERT_FALSE(e[i].empty()) << "entry " << i << " is empty";
    EXPECT_TRUE(es_utf8_valido(e[i])) << "entry " << i;
    EXPECT_FALSE(es_espacio_o_tabulador(e[i].front()) || es_espacio_o_tabulador(e[i].back())) << "entry " << i << ": \"" << e[i] << "\"";
    EXPECT_EQ(e[i].find("  "), std::string::npos) << "entry " << i << ": \"" << e[i] << "\"";
  }
}

// The noun entry reads entry t of a language's table for the category numbered t, so a table
// that lags behind the category list gives every later category its neighbour's noun.
TEST(NombresDeCategoriaDatos, NounTablesHoldOneNounPerCategory) {
  const size_t categorias = entradas("claves_de_categoria.txt").size();
  ASSERT_EQ(categorias, 244u);
  for (int k = 0; k < 6; ++k) {
    comprobar_nombres("nombres_en_singular." + std::to_string(k) + ".txt", categorias);
    comprobar_nombres("nombres_en_plural." + std::to_string(k) + ".txt", categorias);
  }
}

TEST(NombresDeCategoriaDatos, BrazilianNounsFollowTheirNames) {
  ASSERT_EQ(entradas("claves_brasilenas.txt").size(), kNombresBrasilenos);
  comprobar_nombres("nombres_brasilenos_singular.txt", kNombresBrasilenos);
  comprobar_nombres("nombres_brasilenos_plural.txt", kNombresBrasilenos);
}

// The application asks with the name it read in the analysis answer, a key or a marker label;
// any other name is never asked for and only takes the place of a useful one, and a name given
// twice hides its second noun.
TEST(NombresDeCategoriaDatos, BrazilianNamesAreDistinctCategoryNames) {
  const std::map<std::string, size_t> nombres = nombres_de_categoria();
  ASSERT_GE(nombres.size(), 244u) << "CATEGORIAS.md has no label table this test can read";
  std::set<std::string> vistos;
  for (const std::string& n : entradas("claves_brasilenas.txt")) {
    EXPECT_TRUE(nombres.contains(n)) << "neither a key nor a marker label: " << n;
    EXPECT_TRUE(vistos.insert(n).second) << "name given twice: " << n;
  }
}

// A key and a label of one category stand for the same thing, so they must get the same noun;
// two names of one category with different nouns mean the noun tables slipped against the
// name list.
TEST(NombresDeCategoriaDatos, NamesOfOneCategoryShareTheirBrazilianNoun) {
  const std::map<std::string, size_t> nombres = nombres_de_categoria();
  const std::vector<std::string> claves = entradas("claves_brasilenas.txt");
  const std::vector<std::string> singular = entradas("nombres_brasilenos_singular.txt");
  const std::vector<std::string> plural = entradas("nombres_brasilenos_plural.txt");
  ASSERT_EQ(singular.size(), claves.size());
  ASSERT_EQ(plural.size(), claves.size());
  std::map<size_t, size_t> primero;  // category -> position of its first name
  size_t compartidos = 0;
  for (size_t i = 0; i < claves.size(); ++i) {
    const auto n = nombres.find(claves[i]);
    if (n == nombres.end()) continue;
    const auto [p, nuevo] = primero.emplace(n->second, i);
    if (nuevo) continue;
    ++compartidos;
    EXPECT_EQ(singular[i], singular[p->second]) << claves[i] << " and " << claves[p->second];
    EXPECT_EQ(plural[i], plural[p->second]) << claves[i] << " and " << claves[p->second];
  }
  EXPECT_GT(compartidos, 0u) << "no category has two names, so nothing was compared";
}

}  // namespace
}  // namespace motor
