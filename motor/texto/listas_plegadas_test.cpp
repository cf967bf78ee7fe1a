#include "motor/texto/listas_plegadas.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "motor/texto/listas_plegadas_interno.h"
#include "motor/texto/plegado.h"
#include "motor/texto/velo_de_prueba.h"

namespace motor {
namespace {

using listas_plegadas_interno::claves_de_registro_en_el_monton;
using listas_plegadas_interno::claves_plegadas_en_el_monton;
using listas_plegadas_interno::copias_plegadas_hechas;

// A deferred holder over a list made for the test, which it keeps alive.
struct Diferida {
  std::unique_ptr<prueba::ListaDePrueba> fuente;
  std::unique_ptr<ListaPlegadaDiferida> diferida;
  explicit Diferida(const std::vector<std::string>& palabras)
      : fuente(prueba::velar_palabras(palabras)), diferida(std::make_unique<ListaPlegadaDiferida>(fuente->lista)) {}
  bool busca(std::string_view texto) { return buscar_plegado_en_lista_velada_de_registro(*diferida, texto); }
};

TEST(ListasPlegadas, UnaClaveParaMayusculasAcentosYMarcas) {
  const auto lista = prueba::velar_palabras({"alvarez", "alborg", "\u00c5lborg"});
  Diferida diferida({"alvarez", "alborg"});
  for (const char* texto : {"\u00c1LVAREZ", "\u00e1lvarez", "Alvarez", "A\u0301lvarez"}) {
    EXPECT_TRUE(buscar_plegado_en_lista_velada(lista->lista, texto)) << texto;
    EXPECT_TRUE(diferida.busca(texto)) << texto;
  }
  // Å is neither folded nor lowered: it meets only an entry written with it, in capitals.
  EXPECT_TRUE(buscar_plegado_en_lista_velada(lista->lista, "\u00c5LBORG"));
  EXPECT_FALSE(buscar_plegado_en_lista_velada(lista->lista, "\u00e5lborg"));
  EXPECT_FALSE(diferida.busca("\u00c5lborg"));  // the word fold reads it as a space: "lborg"
}

TEST(ListasPlegadas, LaPuntuacionQuedaEnUnaClaveYEsEspacioEnLaOtra) {
  const auto sl = prueba::velar_palabras({"sl"});
  const auto s_punto_l = prueba::velar_palabras({"s.l."});
  EXPECT_FALSE(buscar_plegado_en_lista_velada(sl->lista, "S.L."));
  EXPECT_TRUE(buscar_plegado_en_lista_velada(sl->lista, "SL"));
  EXPECT_TRUE(buscar_plegado_en_lista_velada(s_punto_l->lista, "S.L."));

  // The deferred copy folds its own entries the same way: "s.l." is kept as "s l".
  Diferida diferida({"s.l.", "sa"});
  EXPECT_TRUE(diferida.busca("S.L."));
  EXPECT_TRUE(diferida.busca("s l"));
  EXPECT_FALSE(diferida.busca("SL"));
  EXPECT_TRUE(diferida.busca("  Sa "));
  EXPECT_FALSE(diferida.busca("S  a"));  // one space per character, runs never merged
}

TEST(ListasPlegadas, LaInicialAusenteRechazaSinDesvelar) {
  // A record whose bytes cannot be read: only the first-letter test may answer.
  const ListaVelada sin_datos{nullptr, 4, nullptr, 1, 0, 4, 4, 1u << ('b' - 'a'), nullptr};
  EXPECT_FALSE(buscar_plegado_en_lista_velada(sin_datos, "Xana"));
  EXPECT_FALSE(buscar_plegado_en_lista_velada(sin_datos, "xana"));

  // A non-ASCII first byte skips the test; the folded key is judged by the list itself.
  const auto lista = prueba::velar_palabras({"eclair", "\u00d8re"});
  EXPECT_TRUE(buscar_plegado_en_lista_velada(lista->lista, "\u00c9clair"));
  EXPECT_TRUE(buscar_plegado_en_lista_velada(lista->lista, "\u00d8RE"));
}

// The key is folded eight bytes at a time where they are ASCII: the bytes on both sides of
// A-Z and a-z keep their case, and runs of every length meet non-ASCII letters and marks at
// every offset of a run of eight. The answers are those of the key folded one character at
// a time, for the text itself (an entry) and for the text one byte longer or changed.
TEST(ListasPlegadas, LaClaveDeOchoEnOchoEsLaDeCaracterEnCaracter) {
  std::vector<std::string> textos = {"@AZ[`az{", "09:;/.-_", "M\u00fcller", "GmbH", "LIEFERT", "x", "\u00c9CLAIR",
                                     "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "A\u0301bcdefgh\u0301IJK", "S.L.", "\u00c5LBORG"};
  for (size_t antes = 0; antes < 12; ++antes)
    for (const char* raro : {"\u00d1", "\u0301", "\u00df", "\u4e2d"})
      textos.push_back(std::string("QwErTyUiOpAs").substr(0, antes) + raro + "ZxCv");
  // Plain ASCII words of every length up to two words and one byte past them.
  for (size_t largo = 1; largo <= 17; ++largo) textos.push_back(std::string("QwErTyUiOpAsDfGhJ").substr(0, largo));
  std::vector<std::string> claves;
  for (const std::string& t : textos) claves.push_back(plegar_por_caracteres(t));
  const auto lista = prueba::velar_palabras(claves);
  for (const std::string& t : textos) {
    EXPECT_TRUE(buscar_plegado_en_lista_velada(lista->lista, t)) << t;
    for (const std::string& otro : {t + "A", t + "a", t.substr(0, t.size() - 1) + "]", "[" + t})
      EXPECT_EQ(buscar_plegado_en_lista_velada(lista->lista, otro),
                buscar_en_lista_velada(lista->lista, plegar_por_caracteres(otro)).has_value())
          << otro;
  }
}

// A text longer than the list's longest entry folds to no entry, whether it is ASCII or not.
TEST(ListasPlegadas, UnTextoMasLargoQueLaEntradaMasLargaNoEsEntrada) {
  const auto lista = prueba::velar_palabras({"abc", "abcdefghi"});
  struct Caso {
    const char* texto;
    bool esta;
  };
  const Caso casos[] = {{"AbC", true},         {"ABCD", false},        {"abcdefghi", true},
                        {"ABCDEFGHIJ", false}, {"A\u0301BC", true},   {"ABCDEFGH\u00cdJ", false}};
  for (const Caso& c : casos)
    EXPECT_EQ(buscar_plegado_en_lista_velada(lista->lista, c.texto), c.esta) << c.texto;
}

TEST(ListasPlegadas, ClavesLargasLlevanAlMontonConLaMismaRespuesta) {
  const std::string a96(96, 'a'), a97(97, 'a');
  const auto lista = prueba::velar_palabras({a96, a97});
  const auto ss48 = prueba::velar_palabras({[] {
    std::string s;
    for (int k = 0; k < 48; ++k) s += "\u00df";
    return s;
  }()});

  const uint64_t antes = claves_plegadas_en_el_monton();
  EXPECT_TRUE(buscar_plegado_en_lista_velada(lista->lista, std::string(96, 'A')));
  std::string ss_mayus;
  for (int k = 0; k < 48; ++k) ss_mayus += "\u00df";
  EXPECT_TRUE(buscar_plegado_en_lista_velada(ss48->lista, ss_mayus));  // 96 bytes of two-byte letters
  EXPECT_EQ(claves_plegadas_en_el_monton(), antes);
  EXPECT_TRUE(buscar_plegado_en_lista_velada(lista->lista, std::string(97, 'A')));
  EXPECT_EQ(claves_plegadas_en_el_monton(), antes + 1);
  EXPECT_FALSE(buscar_plegado_en_lista_velada(lista->lista, std::string(98, 'A')));

  const std::string a48(48, 'a'), a49(49, 'a');
  Diferida diferida({a48, a49});
  const uint64_t antes_de_registro = claves_de_registro_en_el_monton();
  EXPECT_TRUE(diferida.busca(std::string(48, 'A')));
  EXPECT_EQ(claves_de_registro_en_el_monton(), antes_de_registro);
  EXPECT_TRUE(diferida.busca(std::string(49, 'A')));
  std::string espacio_y_48(49, 'A');  // 49 characters, trimmed to 48 letters
  espacio_y_48[0] = ' ';
  EXPECT_TRUE(diferida.busca(espacio_y_48));
  EXPECT_FALSE(diferida.busca(std::string(50, 'A')));
  EXPECT_EQ(claves_de_registro_en_el_monton(), antes_de_registro + 3);
}

TEST(ListasPlegadas, TextoVacioEsLaClaveVacia) {
  const auto con_vacia = prueba::velar_palabras({"", "a"});
  con_vacia->lista.iniciales |= 1u << 27;
  const auto sin_vacia = prueba::velar_palabras({"a"});
  const auto espacios = prueba::velar_palabras({"  "});
  EXPECT_TRUE(buscar_plegado_en_lista_velada(con_vacia->lista, ""));
  EXPECT_TRUE(buscar_plegado_en_lista_velada(con_vacia->lista, "\u0301\u0301"));
  EXPECT_FALSE(buscar_plegado_en_lista_velada(sin_vacia->lista, ""));
  EXPECT_FALSE(buscar_plegado_en_lista_velada(con_vacia->lista, "  "));
  EXPECT_TRUE(buscar_plegado_en_lista_velada(espacios->lista, "  "));

  Diferida diferida({"", "a"});
  Diferida sin({"a"});
  EXPECT_TRUE(diferida.busca(""));
  EXPECT_TRUE(diferida.busca("  "));
  EXPECT_TRUE(diferida.busca("\u0301"));
  EXPECT_FALSE(sin.busca("  "));
}

TEST(ListasPlegadas, PalabraCortaSoloDeLetras) {
  const std::string l24(24, 'x'), l25(25, 'x');
  const auto lista = prueba::velar_palabras({"oneill", "jeanluc", "abc1", "o'neill", l24, l25, "nunez"});
  struct Caso {
    const char* palabra;
    bool esperada;
  };
  for (const Caso& c : std::vector<Caso>{{"O'Neill", false},
                                         {"Jean-Luc", false},
                                         {"abc1", false},
                                         {"Nu\u00f1ez", true},
                                         {"NUN\u0303EZ", true},
                                         {"Oneill", true}}) {
    EXPECT_EQ(buscar_palabra_corta_en_lista_velada(lista->lista, c.palabra), c.esperada) << c.palabra;
  }
  EXPECT_TRUE(buscar_palabra_corta_en_lista_velada(lista->lista, std::string(24, 'X')));
  EXPECT_FALSE(buscar_palabra_corta_en_lista_velada(lista->lista, std::string(25, 'X')));
}

TEST(ListasPlegadas, VelarBorraLasPalabrasPlanas) {
  std::vector<std::string> palabras = {"gmbh", "s l", "", std::string(40, 'k')};
  const std::vector<std::string> copia = palabras;
  const auto propia = velar_palabras(palabras);
  ASSERT_EQ(palabras.size(), copia.size());
  for (size_t i = 0; i < palabras.size(); ++i) {
    EXPECT_EQ(palabras[i], std::string(copia[i].size(), '\0')) << i;
    EXPECT_TRUE(buscar_en_lista_velada_de_registro(propia->lista, copia[i])) << copia[i];
  }
  EXPECT_FALSE(buscar_en_lista_velada_de_registro(propia->lista, "GMBH"));  // exact, no folding
  EXPECT_EQ(propia->lista.mas_corta, 0u);
  EXPECT_EQ(propia->lista.mas_larga, 40u);
  EXPECT_EQ(propia->lista.iniciales, (1u << ('g' - 'a')) | (1u << ('s' - 'a')) | (1u << ('k' - 'a')) | (1u << 27));
  // No plain byte of an ASCII word is ever stored as itself.
  for (uint64_t p = 0; p < propia->lista.largo_total; ++p) EXPECT_GE(propia->lista.datos[p], 0x80) << p;

  // Two copies of the same words are masked under different seeds.
  std::vector<std::string> otra = copia;
  const auto segunda = velar_palabras(otra);
  EXPECT_NE(segunda->lista.clave, propia->lista.clave);
}

TEST(ListasPlegadas, LaCopiaDiferidaSeHaceUnaVezEntreHilos) {
  Diferida diferida({"ltda", "s r l", "gmbh"});
  const uint64_t antes = copias_plegadas_hechas();
  bool respuestas[2] = {false, false};
  std::thread a([&] { respuestas[0] = diferida.busca("S.R.L."); });
  std::thread b([&] { respuestas[1] = diferida.busca("GmbH"); });
  a.join();
  b.join();
  EXPECT_TRUE(respuestas[0]);
  EXPECT_TRUE(respuestas[1]);
  EXPECT_TRUE(diferida.busca("Ltda."));
  EXPECT_FALSE(diferida.busca("Lda"));
  EXPECT_EQ(copias_plegadas_hechas(), antes + 1);
  EXPECT_NE(diferida.diferida->copia.load()->clave, diferida.fuente->lista.clave);
}

// The key written into a buffer is the string key, on both sides of each bound of its
// eight-byte path: the length, the letters and digits, the ASCII bytes beside them, a byte
// past ASCII; and a buffer one byte short of an ASCII word holds no key.
TEST(ListasPlegadas, RecortadoEnElBufferEsElRecortado) {
  const std::string textos[] = {"a",   "Z",    "9",      "Ana", "QwErTyUi", "QwErTyUiO", "abcdefg@", "@abc",
                                "x[",  "`x",   "{",      "/09:", "\x7f",    "O'Neil",    "a-b",      " ab",
                                "ab ", "12AB", "A\u00f1o", "",    "\u00c9"};
  for (const std::string& t : textos) {
    char buffer[64];
    const std::optional<std::string_view> clave = plegar_a_palabras_recortado_en(t, buffer);
    ASSERT_TRUE(clave.has_value()) << t;
    EXPECT_EQ(*clave, plegar_a_palabras_recortado(t)) << t;
  }
  char corto[7];
  EXPECT_FALSE(plegar_a_palabras_recortado_en("QwErTyUi", corto).has_value());
  EXPECT_EQ(plegar_a_palabras_recortado_en("QwErTyU", corto), std::optional<std::string_view>("qwertyu"));
}

TEST(ListasPlegadas, RecortadoQuitaLosEspaciosDeLosBordes) {
  EXPECT_EQ(plegar_a_palabras_recortado("  \u00c1lvarez-P\u00e9rez, S.L. "), "alvarez perez  s l");
  EXPECT_EQ(plegar_a_palabras_recortado("...."), "");
  EXPECT_EQ(plegar_a_palabras_recortado(""), "");
}

}  // namespace
}  // namespace motor
