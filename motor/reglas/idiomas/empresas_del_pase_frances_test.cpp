#include "motor/reglas/idiomas/empresas_del_pase_frances.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/datos/codigos_de_categoria.h"

namespace motor {
namespace {

TEST(EmpresasDelPaseFrances, TresPalabrasYPalabraPlegada) {
  const std::string_view t = "la Soci\u00e9t\u00e9 Civile Immobili\u00e8re du Lac";
  const auto f = palabras_del_texto(t);
  EXPECT_EQ(palabra_plegada_del_token(t, f, 1), "societe");
  EXPECT_TRUE(tres_palabras_de_listas(t, f, 1));
  EXPECT_FALSE(tres_palabras_de_listas(t, f, 0));
  EXPECT_FALSE(tres_palabras_de_listas(t, f, 3));  // no third token after "du"
  const std::string_view u = "Soci\u00e9t\u00e9  Civile Immobili\u00e8re";
  EXPECT_FALSE(tres_palabras_de_listas(u, palabras_del_texto(u), 0));
}

// The extent of the company name from token a: its text, then "+" when found.
std::string alcance(std::string_view t, size_t a) {
  const auto f = palabras_del_texto(t);
  const NombreDesdeToken r = alcance_de_nombre_de_empresa(t, f, a);
  return std::string(t.substr(f[a].inicio, f[r.ultima].fin - f[a].inicio)) + (r.encontrado ? "+" : "");
}

TEST(EmpresasDelPaseFrances, AlcanceDelNombre) {
  EXPECT_EQ(alcance("Soci\u00e9t\u00e9 G\u00e9n\u00e9rale des Eaux de Marseille a sign\u00e9", 0),
            "Soci\u00e9t\u00e9 G\u00e9n\u00e9rale des Eaux de Marseille+");
  // One line break after a connecting word is crossed; a second one ends the name.
  EXPECT_EQ(alcance("Caisse d'\u00c9pargne de\nLyon de\nParis", 0), "Caisse d'\u00c9pargne de\nLyon+");
  // A name that ends in connecting words ends at its last capitalised word.
  EXPECT_EQ(alcance("Dupont et Fils et", 0), "Dupont et Fils+");
  // An opening word lets plain small words stand inside.
  EXPECT_EQ(alcance("Association pour la recherche sur le Cancer", 0),
            "Association pour la recherche sur le Cancer+");
  EXPECT_EQ(alcance("Dupont pour la recherche", 0), "Dupont+");
  // Twelve tokens at most.
  EXPECT_EQ(alcance("Aa Bb Cc Dd Ee Ff Gg Hh Ii Jj Kk Ll Mm", 0), "Aa Bb Cc Dd Ee Ff Gg Hh Ii Jj Kk Ll+");
  // Only words that name no company by themselves: the extent, not found.
  EXPECT_EQ(alcance("Groupe France Services", 0), "Groupe France Services");
  EXPECT_EQ(alcance("Dupont 12 rue", 0), "Dupont+");
}

std::vector<std::string> con_sigla(std::string_view t, size_t i, size_t j) {
  const auto f = palabras_del_texto(t);
  std::vector<Tramo> tramos;
  anadir_empresa_con_sigla(t, f, i, j, tramos);
  std::vector<std::string> r;
  for (const Tramo& s : tramos) {
    EXPECT_EQ(s.categoria, categoria::kOrganizacion);
    r.emplace_back(t.substr(s.inicio, s.fin - s.inicio));
  }
  return r;
}

using Textos = std::vector<std::string>;

TEST(EmpresasDelPaseFrances, EmpresaConSigla) {
  EXPECT_EQ(con_sigla("Soci\u00e9t\u00e9 Nationale (SNCF) a", 0, 1), (Textos{"Soci\u00e9t\u00e9 Nationale", "SNCF"}));
  EXPECT_EQ(con_sigla("Dupont(SA FR) a", 0, 0), (Textos{"Dupont", "SA FR"}));
  EXPECT_EQ(con_sigla("Dupont (Paris) a", 0, 0), Textos{"Dupont"});
  EXPECT_EQ(con_sigla("Dupont (X) a", 0, 0), Textos{"Dupont"});
  EXPECT_EQ(con_sigla("Dupont (AA BB CC DD EE) a", 0, 0), Textos{"Dupont"});
  EXPECT_EQ(con_sigla("Dupont (SNCF  AB) a", 0, 0), Textos{"Dupont"});  // an empty piece
  EXPECT_EQ(con_sigla("Dupont (SNCF a", 0, 0), Textos{"Dupont"});
  EXPECT_EQ(con_sigla("Dupont  (SNCF) a", 0, 0), Textos{"Dupont"});
}

TEST(EmpresasDelPaseFrances, NumeroDePortalDelante) {
  const auto delante = [](std::string_view t) {
    const auto f = palabras_del_texto(t);
    return numero_de_portal_delante(t, f, f.size() - 1);
  };
  EXPECT_TRUE(delante("12 rue"));
  EXPECT_TRUE(delante("1234 rue"));
  EXPECT_TRUE(delante("12bis rue"));
  EXPECT_TRUE(delante("12\u00a0rue"));
  EXPECT_FALSE(delante("12345 rue"));
  EXPECT_FALSE(delante("12  rue"));
  EXPECT_FALSE(delante("12bisx rue"));
  EXPECT_FALSE(delante("bis rue"));
  EXPECT_FALSE(delante("rue"));
}

TEST(EmpresasDelPaseFrances, LineaConPalabraDeDireccion) {
  const std::string t1 = "12 RUE de la Paix 75002";
  EXPECT_TRUE(linea_previa_con_palabra_de_direccion(t1, t1.size() - 5));
  const std::string t2 = "B\u00e2timent C, 75002";
  EXPECT_TRUE(linea_previa_con_palabra_de_direccion(t2, t2.size() - 5));
  const std::string t3 = "BP 12 75002";
  EXPECT_TRUE(linea_previa_con_palabra_de_direccion(t3, t3.size() - 5));
  // On the line before: it does not count. More than 240 bytes back: neither.
  const std::string t4 = "12 rue de la Paix\n75002";
  EXPECT_FALSE(linea_previa_con_palabra_de_direccion(t4, t4.size() - 5));
  const std::string t5 = "rue " + std::string(240, 'x') + " 75002";
  EXPECT_FALSE(linea_previa_con_palabra_de_direccion(t5, t5.size() - 5));
  EXPECT_FALSE(linea_previa_con_palabra_de_direccion("Dupont 75002", 7));
  EXPECT_FALSE(linea_previa_con_palabra_de_direccion("", 0));
}

// Any character that is no letter parts the words of the line; a letter outside ASCII
// belongs to its word.
TEST(EmpresasDelPaseFrances, LineaConPalabraDeDireccionPartidaPorLoQueNoEsLetra) {
  const struct {
    std::string antes;
    bool esperado;
  } casos[] = {
      {"x,rue;y ", true},          {"x\u00a0rue\u00a0", true}, {"caf\u00e9 rue ", true},
      {"\u00abRUE\u00bb ", true},   {"xrue ", false},              {"ruex ", false},
      {"caf\u00e9rue ", false},     {"12-rue-", true},             {"  \t ", false},
      {"\u00e9\u00e9 b\u00e2timent ", true},
  };
  for (const auto& c : casos) {
    const std::string t = c.antes + "75002";
    EXPECT_EQ(linea_previa_con_palabra_de_direccion(t, c.antes.size()), c.esperado) << c.antes;
  }
}

}  // namespace
}  // namespace motor
