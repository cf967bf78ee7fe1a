#include "motor/texto/predicados_de_palabras.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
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

// The case tests read ASCII bytes without decoding them; these models decode every character
// and ask the character classes, and every word of up to four characters from an alphabet of
// ASCII and other letters, capitals, marks, joiners, digits and a space gets the same answer
// from both.
bool todo_en_mayusculas_modelo(std::string_view t) {
  size_t letras = 0;
  for (size_t pos = 0, sig; pos < t.size(); pos = sig) {
    const char32_t c = leer_caracter(t, pos, &sig);
    if (es_marca(c)) continue;
    if (!es_caracter_mayuscula(c) || !es_letra(c)) return false;
    ++letras;
  }
  return letras >= 2;
}

bool empieza_por_mayuscula_modelo(std::string_view t) {
  std::vector<char32_t> primeras;
  for (size_t pos = 0, sig; pos < t.size() && primeras.size() < 2; pos = sig) {
    const char32_t c = leer_caracter(t, pos, &sig);
    if (!es_marca(c)) primeras.push_back(c);
  }
  if (primeras.size() < 2 || !es_caracter_mayuscula(primeras[0])) return false;
  return es_caracter_minuscula(primeras[1]) || todo_en_mayusculas_modelo(t);
}

bool es_palabra_capitalizada_modelo(std::string_view t) {
  if (t.empty()) return false;
  size_t pos;
  char32_t previa = leer_caracter(t, 0, &pos);
  if (!es_caracter_mayuscula(previa)) return false;
  size_t caracteres = 1;
  for (size_t sig; pos < t.size(); pos = sig) {
    const char32_t c = leer_caracter(t, pos, &sig);
    if (es_marca(c)) continue;
    ++caracteres;
    const bool tras_union = previa == U'\'' || previa == U'-' || previa == 0xB7;
    const bool tras_prefijo = pos <= 4 && buscar_en_lista_velada(datos::prefijos_de_nombre, t.substr(0, pos));
    if (es_caracter_mayuscula(c) && !tras_union && !tras_prefijo) return false;
    if (es_digito(c) || !(es_letra(c) || c == U'\'' || c == U'-' || c == 0xB7)) return false;
    previa = c;
  }
  return caracteres >= 2;
}

TEST(PredicadosDePalabras, MayusculasComoCaracterACaracter) {
  // a, z, A, Z, M, c, D, ', -, a digit, a space, é, É, ß, a combining acute, the middle dot,
  // titlecase Dž (upper case to neither test), Roman numeral one (Uppercase, not Lu) and Greek Σ.
  const std::vector<std::string> alfabeto = {"a", "z", "A", "Z", "M", "c", "D", "'", "-", "1", " ",
                                             "\u00e9", "\u00c9", "\u00df", "\u0301", "\u00b7",
                                             "\u01c5", "\u2160", "\u03a3"};
  size_t palabras = 0;
  std::vector<size_t> indices;
  for (size_t largo = 0; largo <= 4; ++largo) {
    indices.assign(largo, 0);
    while (true) {
      std::string w;
      for (const size_t i : indices) w += alfabeto[i];
      ++palabras;
      ASSERT_EQ(todo_en_mayusculas(w), todo_en_mayusculas_modelo(w)) << w;
      ASSERT_EQ(empieza_por_mayuscula(w), empieza_por_mayuscula_modelo(w)) << w;
      ASSERT_EQ(es_palabra_capitalizada(w), es_palabra_capitalizada_modelo(w)) << w;
      size_t k = 0;
      while (k < largo && ++indices[k] == alfabeto.size()) indices[k++] = 0;
      if (k == largo) break;
    }
  }
  EXPECT_EQ(palabras, 1u + 19u + 19u * 19u + 19u * 19u * 19u + 19u * 19u * 19u * 19u);
  // And a few whose answers are known outright, the fast and the decoded paths each.
  const struct {
    std::string_view w;
    bool mayusculas, empieza, capitalizada;
  } casos[] = {
      {"Ana", false, true, true},          {"ANA", true, true, false},
      {"AN\u00c1", true, true, false},     {"\u00c1na", false, true, true},
      {"Mc", false, true, true},           {"McD", false, true, true},
      {"MaD", false, true, false},         {"A\u0301NA", true, true, false},
      {"Jos\u00e9-Luis", false, true, true}, {"AB1", false, false, false},
      {"A\u2160", true, true, false},     {"aNA", false, false, false},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(todo_en_mayusculas(c.w), c.mayusculas) << c.w;
    EXPECT_EQ(empieza_por_mayuscula(c.w), c.empieza) << c.w;
    EXPECT_EQ(es_palabra_capitalizada(c.w), c.capitalizada) << c.w;
  }
}

// A first capital that the test of two capitals turns down opens no capitalised word with a
// capital second, whatever follows; no built-in name prefix is one letter long, so codes in
// capitals are turned down on their first two bytes.
TEST(PredicadosDePalabras, DosMayusculasSinCapitalizada) {
  const std::string_view colas[] = {"", "a", "cdonald", "'a", "-Luis", "\u00e9", "ANA"};
  for (char primera = 'A'; primera <= 'Z'; ++primera)
    for (char segunda = 'A'; segunda <= 'Z'; ++segunda)
      for (const std::string_view cola : colas) {
        const std::string w = std::string{primera, segunda} + std::string(cola);
        if (sin_capitalizada_con_dos_mayusculas(static_cast<unsigned char>(primera))) {
          EXPECT_FALSE(es_palabra_capitalizada_modelo(w)) << w;
        }
      }
  EXPECT_TRUE(sin_capitalizada_con_dos_mayusculas('B'));
}

TEST(PredicadosDePalabras, NombreLargoComoCaracterACaracter) {
  // A long name's lower-case letters are passed several at a time: one character of another
  // kind (the bytes around a-z among them) at any place of a long name, or at none, gets the
  // decoded answer.
  const std::vector<std::string> otros = {"",  "a", "z", "`", "{", "A", "'", "-", "1", " ", "@", "\u00e9",
                                          "\u0301", "\u00b7", "\u00c9"};
  for (const std::string& otro : otros) {
    for (size_t largo = 8; largo <= 20; ++largo) {
      for (size_t sitio = 1; sitio <= largo; ++sitio) {
        std::string w(largo, 'u');
        w[0] = 'Q';
        w.insert(sitio, otro);
        ASSERT_EQ(es_palabra_capitalizada(w), es_palabra_capitalizada_modelo(w)) << w;
      }
    }
  }
  EXPECT_TRUE(es_palabra_capitalizada("Quintanillaceberenguer"));
  EXPECT_FALSE(es_palabra_capitalizada("Quintanillacebereng1er"));
  EXPECT_FALSE(es_palabra_capitalizada("QuintanillacebereNguer"));
}

TEST(PredicadosDePalabras, LargoDeEspacioEnCadaByteYEnLosAnchos) {
  // Every byte alone: only U+0020 is a one-byte space, and a lone lead or continuation byte
  // is none.
  for (int b = 0; b < 256; ++b) {
    const std::string t(1, static_cast<char>(b));
    EXPECT_EQ(largo_de_espacio(t, 0), b == ' ' ? 1u : 0u) << b;
    EXPECT_EQ(largo_de_espacio("x" + t, 1), b == ' ' ? 1u : 0u) << b;
  }
  const struct {
    std::string_view texto;
    size_t posicion, largo;
  } casos[] = {
      {"a b", 1, 1},          {"a b", 0, 0},          {"a b", 3, 0},        {"a\tb", 1, 0},
      {"a\u00a0b", 1, 2},     {"a\u00a0b", 2, 0},     {"\u2000", 0, 3},     {"\u200a", 0, 3},
      {"\u200b", 0, 0},       {"\u202f", 0, 3},       {"\u205f", 0, 3},     {"\u3000", 0, 3},
      {"\u00e9", 0, 0},       {"a\nb", 1, 0},
  };
  for (const auto& c : casos) EXPECT_EQ(largo_de_espacio(c.texto, c.posicion), c.largo) << c.texto << c.posicion;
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
