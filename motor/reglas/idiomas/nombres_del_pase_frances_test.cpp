#include "motor/reglas/idiomas/nombres_del_pase_frances.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/datos/tablas_de_huellas.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// The honorific at token 0 as the text up to its end, or "-".
std::string honorifico(std::string_view t) {
  const TratamientoAbreviado r = tratamiento_abreviado_frances(t, palabras_del_texto(t), 0);
  return r.encontrado ? std::string(t.substr(0, r.fin)) : "-";
}

TEST(NombresDelPaseFrances, TratamientoAbreviado) {
  EXPECT_EQ(honorifico("M. Dupont"), "M.");
  EXPECT_EQ(honorifico("M Dupont"), "-");   // M counts only with its full stop
  EXPECT_EQ(honorifico("M."), "M.");
  EXPECT_EQ(honorifico("M"), "-");          // nor at the very end of the text
  EXPECT_EQ(honorifico("Mme Martin"), "Mme");
  EXPECT_EQ(honorifico("Mme. Martin"), "Mme.");
  EXPECT_EQ(honorifico("Me Dubois"), "Me");
  EXPECT_EQ(honorifico("mme Martin"), "-");  // only D, M and P open one
  EXPECT_EQ(honorifico("Mlle"), "Mlle");
}

TEST(NombresDelPaseFrances, TratamientoEnToken) {
  struct Caso {
    const char* texto;
    size_t siguiente;  // 0: none
  };
  for (const Caso& c : std::vector<Caso>{
           {"Monsieur Dupont", 1},
           {"Cher Monsieur Dupont", 2},
           {"M. Dupont", 1},
           {"Mme Martin", 1},
           {"Mme", 0},  // a title that closes the text
           {"Dupont", 0},
       }) {
    const std::string_view t = c.texto;
    const auto f = palabras_del_texto(t);
    const TituloEnToken r = tratamiento_frances_en_token(ContextoDeFrases{&datos::frases_ante_nombre_fr, t, f}, 0);
    EXPECT_EQ(r.encontrado, c.siguiente != 0) << c.texto;
    if (r.encontrado) {
      EXPECT_EQ(r.siguiente, c.siguiente) << c.texto;
    }
  }
}

TEST(NombresDelPaseFrances, PalabrasEnMayusculas) {
  for (const char* si : {"DU", "A320", "Dupont", "L'ORÉAL", "JEAN-LUC"}) EXPECT_TRUE(es_capitalizada_o_en_mayusculas(si)) << si;
  for (const char* no : {"A", "DUPoNT", "dupont", "", "1A"}) EXPECT_FALSE(es_capitalizada_o_en_mayusculas(no)) << no;
  for (const char* si : {"DUPONT", "JEAN-LUC", "D\u2019ALEMBERT", "\u00c9MILE", "LE\u0301ON"})
    EXPECT_TRUE(es_palabra_en_mayusculas_admitida(si)) << si;
  for (const char* no : {"A320", "SARL", "CEDEX", "SOCI\u00c9T\u00c9", "A", "DUPOnT", "M.DUPONT", "\u00e9MILE"})
    EXPECT_FALSE(es_palabra_en_mayusculas_admitida(no)) << no;
}

// The name from token s as its text, or "-".
std::string nombre(std::string_view t, size_t s, bool particulas, bool salto) {
  const auto f = palabras_del_texto(t);
  const NombreDesdeToken r = nombre_frances_desde_token(t, f, s, particulas, salto);
  return r.encontrado ? std::string(t.substr(f[s].inicio, f[r.ultima].fin - f[s].inicio)) : "-";
}

TEST(NombresDelPaseFrances, NombreDesdeToken) {
  EXPECT_EQ(nombre("Jean Pierre Marie Louis Dupont est venu", 0, false, false), "Jean Pierre Marie Louis");
  EXPECT_EQ(nombre("Jean de La Fontaine", 0, false, false), "Jean de La Fontaine");
  EXPECT_EQ(nombre("Dupont de la rue", 0, false, false), "Dupont");
  EXPECT_EQ(nombre("Jean  Dupont", 0, false, false), "Jean");
  EXPECT_EQ(nombre("Jean\r\nDupont", 0, false, false), "Jean");
  EXPECT_EQ(nombre("Jean\r\nDupont", 0, false, true), "Jean\r\nDupont");
  EXPECT_EQ(nombre("JEAN DUPONT", 0, false, false), "JEAN DUPONT");
  // Leading particles, at most two, only when asked for.
  EXPECT_EQ(nombre("de la Fontaine", 0, true, false), "de la Fontaine");
  EXPECT_EQ(nombre("de la Fontaine", 0, false, false), "-");
  EXPECT_EQ(nombre("de", 0, true, false), "-");
  // An honorific or a common word opens no name.
  EXPECT_EQ(nombre("Mme Martin", 0, false, false), "-");
  EXPECT_EQ(nombre("Le Monde", 0, false, false), "-");
}

// The token where the name starts after particles from token 0, or "-".
std::string tras_particulas(std::string_view t) {
  const auto f = palabras_del_texto(t);
  const NombreDesdeToken r = inicio_de_nombre_tras_particulas(t, f, 0);
  return r.encontrado ? std::string(texto_de_la_palabra(t, f[r.ultima])) : "-";
}

TEST(NombresDelPaseFrances, InicioTrasParticulas) {
  EXPECT_EQ(tras_particulas("d\u2019Alembert"), "Alembert");
  EXPECT_EQ(tras_particulas("d'Alembert"), "Alembert");
  EXPECT_EQ(tras_particulas("de la Fontaine"), "Fontaine");
  EXPECT_EQ(tras_particulas("des Lilas"), "Lilas");
  EXPECT_EQ(tras_particulas("aux Herbes"), "Herbes");
  EXPECT_EQ(tras_particulas("de\u00a0Gaulle"), "-");  // a no-break space after a particle
  EXPECT_EQ(tras_particulas("Fontaine"), "-");         // no particle passed over
  EXPECT_EQ(tras_particulas("de la de la Fontaine"), "-");
  EXPECT_EQ(tras_particulas("dans Paris"), "-");       // a small word that is no particle
  EXPECT_EQ(tras_particulas("de"), "-");
  EXPECT_EQ(tras_particulas("de SARL Dupont"), "-");   // a legal form as written
}

TEST(NombresDelPaseFrances, SigueDosPuntos) {
  EXPECT_TRUE(sigue_dos_puntos("Nom  : Dupont", 3));
  EXPECT_TRUE(sigue_dos_puntos("Nom:", 3));
  EXPECT_FALSE(sigue_dos_puntos("Nom   ", 3));
  EXPECT_FALSE(sigue_dos_puntos("Nom - :", 3));
}

}  // namespace
}  // namespace motor
