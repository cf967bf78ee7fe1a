#include "motor/texto/predicados_de_palabras.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "motor/texto/velo_de_prueba.h"

namespace motor {
namespace {

TEST(PredicadosDePalabras, PalabraDeLetras) {
  for (const char* si : {"Ferrer", "O'Neill", "Puig-Serra", "D\u2019Amico", "Jose\u0301", "\u00c9rica", "Stra\u00dfe"})
    EXPECT_TRUE(es_palabra_de_letras(si)) << si;
  for (const char* no : {"", "'Ferrer", "Ferrer-", "Ferrer\u2019", "-Pons", "Ferrer2", "Col\u00b7lell", "Ana Ruiz", "S.A."})
    EXPECT_FALSE(es_palabra_de_letras(no)) << no;
}

TEST(PredicadosDePalabras, MayusculasAlPrincipioYEnTodo) {
  EXPECT_TRUE(empieza_por_mayuscula("Ferrer"));
  EXPECT_TRUE(empieza_por_mayuscula("\u00c1ngel"));
  EXPECT_TRUE(empieza_por_mayuscula("\u0301Ferrer"));  // a stray mark first is skipped
  EXPECT_FALSE(empieza_por_mayuscula("ferrer"));
  EXPECT_FALSE(empieza_por_mayuscula("'Ferrer"));
  EXPECT_FALSE(empieza_por_mayuscula(""));

  EXPECT_TRUE(todo_en_mayusculas("FERRER"));
  EXPECT_TRUE(todo_en_mayusculas("JOSE\u0301"));
  EXPECT_TRUE(todo_en_mayusculas("\u00c1NGEL"));
  EXPECT_FALSE(todo_en_mayusculas("FERRER-PONS"));
  EXPECT_FALSE(todo_en_mayusculas("Ferrer"));
  EXPECT_FALSE(todo_en_mayusculas(""));
}

TEST(PredicadosDePalabras, PalabraCapitalizada) {
  for (const char* si : {"Ana", "O'neill", "Puig-serra", "Col\u00b7lell", "Jose\u0301", "\u00c1ngel", "McDonald"})
    EXPECT_TRUE(es_palabra_capitalizada(si)) << si;
  for (const char* no : {"", "A", "ana", "ANA", "MariaJose", "Ana2", "Ana Ruiz"})
    EXPECT_FALSE(es_palabra_capitalizada(no)) << no;
}

TEST(PredicadosDePalabras, BusquedasPlegadasEnListasVeladas) {
  const auto tratamientos = prueba::velar_palabras({"sr", "senora", "dª"});
  const auto fechas = prueba::velar_palabras({"dilluns"});
  EXPECT_TRUE(buscar_plegado_en_lista_velada(tratamientos->lista, "SR"));
  EXPECT_TRUE(buscar_plegado_en_lista_velada(tratamientos->lista, "Se\u00f1ora"));
  EXPECT_TRUE(buscar_plegado_en_lista_velada(tratamientos->lista, "Sen\u0303ora"));
  EXPECT_TRUE(buscar_plegado_en_lista_velada(tratamientos->lista, "D\u00aa"));
  EXPECT_FALSE(buscar_plegado_en_lista_velada(tratamientos->lista, "Sr."));
  EXPECT_FALSE(buscar_plegado_en_lista_velada(tratamientos->lista, ""));

  const ListaVelada* listas[] = {&tratamientos->lista, nullptr, &fechas->lista};
  const RegistroDeListasVeladas registro{listas};
  EXPECT_TRUE(buscar_plegado_en_listas_veladas(registro, "Dilluns"));
  EXPECT_TRUE(buscar_plegado_en_listas_veladas(registro, "Sr"));
  EXPECT_FALSE(buscar_plegado_en_listas_veladas(registro, "Dimarts"));
}

TEST(PredicadosDePalabras, PlegadoSimple) {
  EXPECT_EQ(plegar_texto_simple("\u00c1NGEL Mu\u00f1oz \u00c5se"), "angel munoz \u00c5se");
  EXPECT_EQ(plegar_texto_simple("Jose\u0301"), "jose\u0301");  // a combining mark stays
}

TEST(PredicadosDePalabras, FormaJuridicaYPalabraConocida) {
  for (const char* si : {"GmbH", "S.A.", "s.l.", "Ltd.", "SARL"}) EXPECT_TRUE(es_forma_juridica_de_las_listas(si)) << si;
  for (const char* no : {"Ferrer", "", "...", "Gesellschaftmitbeschraenkter"}) EXPECT_FALSE(es_forma_juridica_de_las_listas(no)) << no;

  EXPECT_TRUE(es_palabra_comun("El"));
  EXPECT_TRUE(es_palabra_comun("the"));
  EXPECT_FALSE(es_palabra_comun("Ferrer"));
}

TEST(PredicadosDePalabras, VecinasAUnEspacio) {
  const std::string_view texto = "vino O'Neill\u00a0Puig-Serra  Pons, (Ruiz)";
  const auto palabra = [&](std::optional<TramoDePalabra> p) {
    return p ? std::string(texto.substr(p->inicio, p->fin - p->inicio)) : std::string("-");
  };
  const size_t puig = texto.find("Puig");
  EXPECT_EQ(palabra(palabra_unida_anterior(texto, puig)), "O'Neill");  // a no-break space counts
  EXPECT_EQ(palabra(avanzar_espacios(texto, texto.find("\u00a0"))), "Puig-Serra");
  EXPECT_EQ(palabra(avanzar_espacios(texto, 4)), "O'Neill");
  EXPECT_EQ(palabra(palabra_unida_anterior(texto, texto.find("Pons"))), "-");  // two spaces
  EXPECT_EQ(palabra(avanzar_espacios(texto, puig + 10)), "-");
  EXPECT_EQ(palabra(avanzar_espacios(texto, texto.find("Pons") + 5)), "-");  // "(" opens no word
  EXPECT_EQ(palabra(palabra_unida_anterior(texto, 0)), "-");
  EXPECT_EQ(palabra(avanzar_espacios(texto, texto.size())), "-");
  EXPECT_FALSE(palabra_unida_anterior("ab- cd", 4).has_value());  // the word must end at the space
  const std::optional<TramoDePalabra> unida = palabra_unida_anterior("ab-c cd", 5);
  ASSERT_TRUE(unida.has_value());
  EXPECT_EQ(unida->inicio, 0u);
  EXPECT_EQ(unida->fin, 4u);
}

}  // namespace
}  // namespace motor
