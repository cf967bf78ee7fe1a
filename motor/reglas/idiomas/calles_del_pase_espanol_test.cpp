#include "motor/reglas/idiomas/calles_del_pase_espanol.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace motor {
namespace {

using E = EstadoDelPortal;

TEST(CallesDelPaseEspanol, NumeroDePortal) {
  struct Caso {
    const char* texto;  // the street name is the text's second token
    size_t cifras;
    E estado;
    const char* hasta;  // the text up to the number's end
  };
  for (const Caso& c : std::vector<Caso>{
           {"Calle Mayor, 12 bajo", 4, E::Marcado, "Calle Mayor, 12"},
           {"Calle Mayor 12", 4, E::Simple, "Calle Mayor 12"},
           {"Calle Mayor\u00a012", 4, E::Simple, "Calle Mayor\u00a012"},
           {"Calle Mayor N\u00ba 5", 4, E::Marcado, "Calle Mayor N\u00ba 5"},
           {"Calle Mayor n\u00fam. 7", 4, E::Marcado, "Calle Mayor n\u00fam. 7"},
           {"Calle Mayor, n\u00famero 7", 4, E::Marcado, "Calle Mayor, n\u00famero 7"},
           {"Calle Mayor nro. 1234", 4, E::Marcado, "Calle Mayor nro. 1234"},
           {"Calle Mayor, n\u00ba 3", 4, E::Marcado, "Calle Mayor, n\u00ba 3"},
           {"Calle Mayor 12345", 4, E::Ninguno, ""},
           {"Calle Mayor 1234", 3, E::Ninguno, ""},
           {"Calle Mayor 12B", 4, E::Ninguno, ""},
           {"Calle Mayor. 12", 4, E::Ninguno, ""},  // ". " only after a number word
           {"Calle Mayor  12", 4, E::Ninguno, ""},
           {"Calle Mayor; 12", 4, E::Ninguno, ""},
           {"Calle Mayor n\u00fam.", 4, E::Ninguno, ""},
           {"Calle Mayor", 4, E::Ninguno, ""},
       }) {
    const auto f = palabras_del_texto(c.texto);
    const PortalTrasNombre r = numero_de_portal_tras_nombre(c.texto, f, 1, c.cifras);
    EXPECT_EQ(r.estado, c.estado) << c.texto;
    if (r.estado != E::Ninguno) {
      EXPECT_EQ(std::string_view(c.texto).substr(0, r.fin), c.hasta) << c.texto;
    }
  }
}

// The street name from token 1 (after the street word), or "-".
std::string nombre_de_calle(std::string_view texto, size_t n) {
  const auto f = palabras_del_texto(texto);
  const NombreCorto r = nombre_corto_desde_token(texto, f, 1, n);
  return r.encontrado ? std::string(texto.substr(f[1].inicio, f[r.ultima].fin - f[1].inicio)) : "-";
}

TEST(CallesDelPaseEspanol, NombreCorto) {
  EXPECT_EQ(nombre_de_calle("Calle Mayor 12", 3), "Mayor");
  EXPECT_EQ(nombre_de_calle("Calle Gran V\u00eda de Hortaleza 5", 3), "Gran V\u00eda de Hortaleza");
  EXPECT_EQ(nombre_de_calle("Calle Gran V\u00eda de Hortaleza Norte 5", 2), "Gran V\u00eda");
  // A name ending in a particle or an initial is cut back.
  EXPECT_EQ(nombre_de_calle("Avda. Juan de la, 5", 3), "Juan");
  EXPECT_EQ(nombre_de_calle("Plaza J. R. Tolkien", 3), "J. R. Tolkien");
  EXPECT_EQ(nombre_de_calle("Plaza R", 3), "-");
  // It stays on its line, and starts only at a capitalised word or an initial.
  EXPECT_EQ(nombre_de_calle("Calle Mayor\nAlta 5", 3), "Mayor");
  EXPECT_EQ(nombre_de_calle("Calle mayor 5", 3), "-");
  // A number ends the name, which is still cut back before it and read at the text's end.
  EXPECT_EQ(nombre_de_calle("Calle Mayor 12", 1), "Mayor");
  EXPECT_EQ(nombre_de_calle("Calle R 12", 3), "-");
  EXPECT_EQ(nombre_de_calle("Calle De 12", 3), "-");
  EXPECT_EQ(nombre_de_calle("Calle Mayor", 3), "Mayor");
  EXPECT_EQ(nombre_de_calle("Calle Mayor 1\u00aa", 3), "Mayor");
}

TEST(CallesDelPaseEspanol, PruebasPequenas) {
  const std::string_view t = "a \n b\n\nc";
  EXPECT_TRUE(solo_blancos_con_un_salto(t, 1, 4));
  EXPECT_FALSE(solo_blancos_con_un_salto(t, 5, 7));  // two line feeds
  EXPECT_FALSE(solo_blancos_con_un_salto(t, 1, 1));
  EXPECT_FALSE(solo_blancos_con_un_salto(t, 0, 2));
  const std::string_view u = "Sr. Ruiz y  Ana";
  EXPECT_EQ(siguiente_tras_punto_o_espacio(u, 4, 2), std::optional<size_t>(4));
  EXPECT_EQ(siguiente_tras_punto_o_espacio(u, 9, 8), std::optional<size_t>(9));
  EXPECT_EQ(siguiente_tras_punto_o_espacio(u, 12, 10), std::nullopt);
  EXPECT_EQ(siguiente_tras_punto_o_espacio(u, std::nullopt, 10), std::nullopt);
  const std::string_view v = "ACME Ib\u00e9rica \u00c1VILA";
  const auto f = palabras_del_texto(v);
  EXPECT_TRUE(token_en_mayusculas(v, f, 0));
  EXPECT_FALSE(token_en_mayusculas(v, f, 1));
  EXPECT_TRUE(token_en_mayusculas(v, f, 2));
  EXPECT_FALSE(token_en_mayusculas(v, f, 3));
  EXPECT_TRUE(tramo_en_mayusculas(v, 0, 4));
  EXPECT_FALSE(tramo_en_mayusculas(v, 0, 1));
}

}  // namespace
}  // namespace motor
