#include "motor/reglas/transversales/nombres/pruebas_del_repaso.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "motor/reglas/personas/nombres_de_persona.h"
#include "motor/reglas/transversales/busqueda_de_literales.h"

namespace motor {
namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// The mask's bytes one by one, 1 where it marks the byte.
std::vector<uint8_t> bytes_cubiertos(const MascaraDeCubiertos& m) {
  std::vector<uint8_t> r;
  for (uint64_t i = 0; i < m.largo; ++i) r.push_back(m.cubierto(i) ? 1 : 0);
  return r;
}

std::string texto_de(std::string_view t, std::optional<RangoDeBytes> r) {
  return r ? std::string(t.substr(r->inicio, r->fin - r->inicio)) : "<nada>";
}

TEST(PruebasDelRepaso, LimitesDePalabra) {
  EXPECT_TRUE(en_limites_de_palabra("Ana,", 0, 3));
  EXPECT_FALSE(en_limites_de_palabra("Anabel", 0, 3));
  EXPECT_FALSE(en_limites_de_palabra("Peñalver", 0, 4));  // ñ is a letter: "Peña" inside
  EXPECT_FALSE(en_limites_de_palabra("Ana2", 0, 3));
  EXPECT_TRUE(en_limites_de_palabra("xAnax", 0, 5));
}

TEST(PruebasDelRepaso, RecorteACaracteresDePalabra) {
  EXPECT_EQ(recortar_a_caracteres_de_palabra("\xC2\xAB(Ana)\xC2\xBB"), "Ana");
  EXPECT_EQ(recortar_a_caracteres_de_palabra(" -- . "), "");
  EXPECT_EQ(recortar_a_caracteres_de_palabra("Jose\xCC\x81."), "Jose\xCC\x81");  // the mark stays
}

TEST(PruebasDelRepaso, MascaraDeCubiertos) {
  const std::vector<Tramo> tramos = {{2, 9, 236, 1, 0}, {4, 4, 236, 1, 0}};
  MascaraDeCubiertos m = mascara_de_cubiertos(5, tramos);
  EXPECT_THAT(bytes_cubiertos(m), ElementsAre(0, 0, 1, 1, 1));
  EXPECT_THAT(m.vacios, ElementsAre(4));
  EXPECT_FALSE(toca_lo_cubierto(m, 0, 2));
  EXPECT_TRUE(toca_lo_cubierto(m, 1, 3));
  EXPECT_TRUE(toca_lo_cubierto(m, 3, 9));  // past the mask's end only its own bytes count
  MascaraDeCubiertos sin_bytes = mascara_de_cubiertos(10, std::vector<Tramo>{{5, 5, 236, 1, 0}});
  EXPECT_FALSE(toca_lo_cubierto(sin_bytes, 5, 8));  // an empty span at the range's start does not count
  EXPECT_TRUE(toca_lo_cubierto(sin_bytes, 4, 8));
}

// Spans that start, end or lie inside the mask's words of sixty-four bytes, or run over
// several of them, mark the bytes a byte-by-byte mask marks, and every range of the text and
// past it touches the covered bytes exactly when that mask says so.
TEST(PruebasDelRepaso, MascaraDeCubiertosEnPalabrasDeBits) {
  constexpr uint64_t kLargo = 200;
  const std::vector<Tramo> tramos = {{0, 1, 236, 1, 0},     {63, 65, 236, 1, 0},  {70, 70, 236, 1, 0},
                                     {100, 128, 236, 1, 0}, {130, 195, 236, 1, 0}, {199, 260, 236, 1, 0},
                                     {300, 310, 236, 1, 0}};
  std::vector<uint8_t> esperados(kLargo, 0);
  for (const Tramo& t : tramos)
    for (uint64_t i = t.inicio; i < std::min(t.fin, kLargo); ++i) esperados[i] = 1;
  const MascaraDeCubiertos m = mascara_de_cubiertos(kLargo, tramos);
  EXPECT_EQ(bytes_cubiertos(m), esperados);
  for (uint64_t a = 0; a <= kLargo + 10; ++a)
    for (uint64_t b = a; b <= kLargo + 10; ++b) {
      bool toca = a < 70 && 70 < b;
      for (uint64_t i = a; i < std::min(b, kLargo); ++i) toca = toca || esperados[i] != 0;
      ASSERT_EQ(toca_lo_cubierto(m, a, b), toca) << a << " " << b;
    }
}

// The reading's mask, asked again after spans were appended, holds them as a mask made anew
// from the whole list would, empty spans too; a shorter list starts it over.
TEST(PruebasDelRepaso, MascaraDeLaLecturaAlDia) {
  const std::string texto = "Ana Ruiz y Eva Gil";
  LecturaDelTexto lectura(texto);
  std::vector<Tramo> tramos = {{0, 3, 236, 1, 0}};
  EXPECT_FALSE(toca_lo_cubierto(lectura.mascara(tramos), 4, 8));
  tramos.push_back({4, 8, 236, 1, 0});
  tramos.push_back({12, 12, 236, 1, 0});
  tramos.push_back({15, 30, 236, 1, 0});
  MascaraDeCubiertos& al_dia = lectura.mascara(tramos);
  EXPECT_EQ(bytes_cubiertos(al_dia), bytes_cubiertos(mascara_de_cubiertos(texto.size(), tramos)));
  EXPECT_THAT(al_dia.vacios, ElementsAre(12));
  EXPECT_TRUE(toca_lo_cubierto(al_dia, 11, 13));
  tramos.resize(1);
  EXPECT_EQ(bytes_cubiertos(lectura.mascara(tramos)), bytes_cubiertos(mascara_de_cubiertos(texto.size(), tramos)));
}

// The reading's search answers as a search of its own does, whatever it was asked before: the
// same list again, a list of other bytes of the same lengths, the same bytes from a buffer
// rewritten since, a longer list, and the two searches kept apart.
TEST(PruebasDelRepaso, OcurrenciasDeLaLecturaComoUnaBusquedaNueva) {
  const std::string texto = "Ana Ruiz y Eva Gil; Ana Gil y Eva Ruiz";
  const std::string_view t = texto;
  LecturaDelTexto lectura(texto);
  std::string fuera = "Gil";
  std::vector<std::vector<std::string_view>> listas = {
      {t.substr(0, 3), t.substr(4, 4)},  // Ana, Ruiz, in the text
      {t.substr(0, 3), t.substr(4, 4)},
      {t.substr(11, 3), t.substr(4, 4)},  // Eva, Ruiz
      {t.substr(11, 3), fuera},
  };
  for (const std::vector<std::string_view>& l : listas)
    EXPECT_EQ(lectura.ocurrencias(LecturaDelTexto::kSemillas, l), buscar_literales_en_texto(texto, l));
  fuera = "Eva";  // the same buffer, other bytes
  const std::vector<std::string_view> otra = {t.substr(11, 3), fuera};
  EXPECT_EQ(lectura.ocurrencias(LecturaDelTexto::kSemillas, otra), buscar_literales_en_texto(texto, otra));
  const std::vector<std::string_view> larga = {t.substr(11, 3), fuera, t.substr(0, 3)};
  EXPECT_EQ(lectura.ocurrencias(LecturaDelTexto::kPalabrasAprendidas, larga), buscar_literales_en_texto(texto, larga));
  EXPECT_EQ(lectura.ocurrencias(LecturaDelTexto::kSemillas, otra), buscar_literales_en_texto(texto, otra));
  EXPECT_THAT(lectura.ocurrencias(LecturaDelTexto::kSemillas, otra), ElementsAre(ElementsAre(11, 30), ElementsAre(11, 30)));
}

// A reading takes over the very list it borrows and keeps a copy of it when handed another
// one, which is left as it was; its word maps are then made from the list it holds.
TEST(PruebasDelRepaso, LaLecturaSeQuedaConSuListaDePalabras) {
  const std::string texto = "Ana Ruiz vio a Eva Gil";
  const auto como_pares = [](const std::vector<TramoDePalabra>& v) {
    std::vector<std::pair<size_t, size_t>> pares;
    for (const TramoDePalabra& w : v) pares.emplace_back(w.inicio, w.fin);
    return pares;
  };
  const std::vector<std::pair<size_t, size_t>> esperadas = {{0, 3}, {4, 8}, {9, 12}, {13, 14}, {15, 18}, {19, 22}};
  for (const bool la_misma : {true, false}) {
    std::vector<TramoDePalabra> palabras = palabras_del_texto(texto);
    std::vector<TramoDePalabra> otra = {{0, 3}};
    LecturaDelTexto lectura(texto, palabras);
    lectura.quedarse_las_palabras(std::move(la_misma ? palabras : otra));
    if (!la_misma) {
      EXPECT_EQ(como_pares(palabras), esperadas);
      EXPECT_EQ(como_pares(otra), (std::vector<std::pair<size_t, size_t>>{{0, 3}}));
    }
    palabras.assign({{0, 1}});
    EXPECT_EQ(como_pares(lectura.palabras()), esperadas) << la_misma;
    EXPECT_NE(lectura.mapas().previas.lugar("Eva"), PalabrasDistintas::kNinguna) << la_misma;
  }
}

// A run of lists given to the same search, each answered as a search of its own: names put
// in before, among and after the last ones, dropped, swapped, given twice, an empty pattern
// in the new list or in the last one, and patterns longer than the text.
TEST(PruebasDelRepaso, OcurrenciasDeLaLecturaTrasOtraLista) {
  const std::string texto = "Ana Ruiz y Eva Gil; Ana Gil y Eva Ruiz. Gil";
  using Lista = std::vector<std::string_view>;
  struct Caso {
    const char* nombre;
    std::vector<Lista> listas;
  };
  const std::string larga(texto.size() + 1, 'a');
  const std::vector<Caso> casos = {
      {"puestas_alrededor", {{"Ruiz", "Gil"}, {"Ana", "Ruiz", "Eva", "Gil", "y"}}},
      {"quitadas", {{"Ana", "Ruiz", "Eva", "Gil"}, {"Ruiz", "Gil"}}},
      {"cambiadas_de_orden", {{"Ana", "Ruiz", "Gil"}, {"Gil", "Ruiz", "Ana"}}},
      {"dos_veces", {{"Ana", "Ana"}, {"Ana", "Gil", "Ana", "Ana"}}},
      {"vacia_en_la_nueva", {{"Ana", "Gil"}, {"Ana", "", "Gil"}}},
      {"vacia_en_la_anterior", {{"Ana", "", "Gil"}, {"Ana", "Gil"}, {"Ana", "Gil", "Eva"}}},
      {"mas_largas_que_el_texto", {{"Ana", larga}, {larga, "Ana", "Ruiz"}, {larga}, {larga, "Gil"}}},
      {"sin_ninguna_igual", {{"Ruiz"}, {"Eva", "Gil"}}},
  };
  for (const Caso& c : casos) {
    LecturaDelTexto lectura(texto);
    for (const Lista& l : c.listas)
      EXPECT_EQ(lectura.ocurrencias(LecturaDelTexto::kPalabrasAprendidas, l), buscar_literales_en_texto(texto, l))
          << c.nombre << " " << l.size();
  }
  LecturaDelTexto lectura(texto);
  lectura.ocurrencias(LecturaDelTexto::kSemillas, Lista{"Ruiz", "Gil"});
  EXPECT_THAT(lectura.ocurrencias(LecturaDelTexto::kSemillas, Lista{"Ana", "Ruiz", "Gil", "Eva"}),
              ElementsAre(ElementsAre(0, 20), ElementsAre(4, 34), ElementsAre(15, 24, 40), ElementsAre(11, 30)));
}

// The places within word bounds that the reading hands on, by the text's runs of letters
// and digits or along the text, are those of the literal search: for patterns in and out of
// the text, with marks and letters past ASCII, opening or closing on other characters, whose
// occurrences overlap, empty, and for a text with a broken character; in texts longer than
// the runs' blocks of sixty-four bytes, with a letter past ASCII and runs across their edges
// and a broken character past the first block. The runs are read for
// a search of many patterns: each list is given once, searched along the text, and over and
// over, looked up by the runs.
TEST(PruebasDelRepaso, OcurrenciasEnLimitesComoLaBusquedaFiltrada) {
  using Lista = std::vector<std::string_view>;
  // The places of a pattern within word bounds, in order.
  const auto en_limites = [](std::string_view texto, std::string_view patron, std::span<const uint64_t> lugares) {
    std::vector<uint64_t> r;
    for (const uint64_t p : lugares)
      if (en_limites_de_palabra(texto, p, p + patron.size())) r.push_back(p);
    return r;
  };
  const auto muchas_veces = [](const Lista& l, size_t veces) {
    Lista r;
    for (size_t k = 0; k < veces; ++k) r.insert(r.end(), l.begin(), l.end());
    return r;
  };
  struct Caso {
    std::string texto;
    Lista patrones;
  };
  const std::vector<Caso> casos = {
      {"Ana Ruiz y Eva Gil; Ana Gil-Ruiz y Anabel Ruiz. Sr. Gil, (Ana) ana",
       {"Ana", "Ruiz", "Gil", "Ana Gil", "Gil-Ruiz", "Sr.", "Gil,", "(Ana)", "ana", "Anabel", "bel", "Eva Gil;", "Zoe"}},
      {"Ce Ce Ce Ce, Ce-Ce Ce", {"Ce Ce", "Ce", "Ce Ce Ce", "Ce-Ce", "e Ce"}},
      {"aa.aa.aa aa. aa.aa", {"aa.aa", "aa.", "aa", "a.a", ".aa"}},
      {"Jos\xC3\xA9 P\xC3\xA9rez y Jose\xCC\x81 Pe\xCC\x81rez; JOS\xC3\x89 Jos\xC3\xA9s \xC3\x91u \xC3\xB1u 12 A1B2 A1",
       {"Jos\xC3\xA9", "Jose\xCC\x81", "P\xC3\xA9rez", "Jos\xC3\xA9 P\xC3\xA9rez", "\xC3\x91u", "\xC3\xB1u", "12", "A1",
        "A1B2", "Jos", "Jose"}},
      {"Ana \xFF Ana", {"Ana", "\xFF"}},
      {"Quintanillaceberenguer Quintanilla, quintanilla1 Quintanillacebe-renguer Quintanillaceberenguer",
       {"Quintanillaceberenguer", "Quintanilla", "quintanilla1", "Quintanillacebe", "Quintanillacebe-renguer", "renguer"}},
      {"Ana Gil", {"Ana", "", "Gil"}},
      {"", {"Ana"}},
      {std::string(59, '-') + " Jos\xC3\xA9" "Ana Jos\xC3\xA9 Ana " + std::string(60, 'b') + " Ana b",
       {"Jos\xC3\xA9", "Jos\xC3\xA9" "Ana", "Ana", "Jos", "b", "bb", "Ana b"}},
      {std::string(70, 'a') + " Ana \xC3" "A Ana", {"Ana", "A", "a"}},
  };
  for (const Caso& c : casos) {
    for (const size_t veces : {size_t{1}, size_t{300}}) {
      const Lista patrones = muchas_veces(c.patrones, veces);
      LecturaDelTexto lectura(c.texto);
      const std::vector<std::vector<uint64_t>> todas = buscar_literales_en_texto(c.texto, patrones);
      const LecturaDelTexto::LugaresEnLimites& halladas = lectura.ocurrencias_en_limites(LecturaDelTexto::kSemillas, patrones);
      for (size_t i = 0; i < patrones.size(); ++i)
        ASSERT_EQ(en_limites(c.texto, patrones[i], halladas.de(i)), en_limites(c.texto, patrones[i], todas[i]))
            << c.texto << " | " << patrones[i] << " " << veces;
    }
  }
  // Patterns that are the text's own bytes are answered again by their places: a second
  // search, in another order and with other patterns among them, as the search along the text.
  {
    const std::string texto = "Ana Gil y Eva Ruiz; Ana Gil-Ruiz, Eva. Ana Ana Gil Eva";
    const std::string_view t = texto;
    const Lista suyas = {t.substr(0, 3), t.substr(4, 3), t.substr(0, 7), t.substr(10, 3), t.substr(14, 4), t.substr(24, 8),
                         t.substr(34, 4)};
    const Lista primera = muchas_veces(suyas, 40);
    Lista segunda(primera.rbegin(), primera.rend());
    segunda.insert(segunda.begin() + 7, {"Eva", "Gil Eva", "Ana Ana"});
    LecturaDelTexto lectura(texto);
    for (const Lista& l : {primera, segunda, primera}) {
      const std::vector<std::vector<uint64_t>> todas = buscar_literales_en_texto(texto, l);
      const LecturaDelTexto::LugaresEnLimites& halladas = lectura.ocurrencias_en_limites(LecturaDelTexto::kSemillas, l);
      for (size_t i = 0; i < l.size(); ++i)
        ASSERT_EQ(en_limites(texto, l[i], halladas.de(i)), en_limites(texto, l[i], todas[i])) << l[i];
    }
  }
  // A short pattern of the text's own bytes is told from the runs eight bytes at a time where
  // the text holds eight from both places: not at its last bytes, nor against a run there
  // that the pattern's head (Bea of Beatriz) is, or against a copy of its bytes.
  {
    const std::string texto = "Beatriz Ana Gil y Eva; Ana Eva y Gil Bea";
    const std::string_view t = texto;
    const Lista suyas = {t.substr(0, 3), t.substr(23, 3), t.substr(27, 3), t.substr(33, 3), t.substr(37, 3),
                         t.substr(0, 7), t.substr(23, 7), "Bea", "Gil"};
    const Lista l = muchas_veces(suyas, 40);
    LecturaDelTexto lectura(texto);
    const LecturaDelTexto::LugaresEnLimites& halladas = lectura.ocurrencias_en_limites(LecturaDelTexto::kSemillas, l);
    for (size_t i = 0; i < suyas.size(); ++i)
      EXPECT_EQ(en_limites(texto, l[i], halladas.de(i)), en_limites(texto, l[i], buscar_literales_en_texto(texto, Lista{l[i]})[0]))
          << i;
    EXPECT_THAT(en_limites(texto, "Bea", halladas.de(0)), ElementsAre(37));
    EXPECT_THAT(en_limites(texto, "Ana", halladas.de(1)), ElementsAre(8, 23));
    EXPECT_THAT(en_limites(texto, "Eva", halladas.de(2)), ElementsAre(18, 27));
    EXPECT_THAT(en_limites(texto, "Gil", halladas.de(3)), ElementsAre(12, 33));
    EXPECT_THAT(en_limites(texto, "Beatriz", halladas.de(5)), ElementsAre(0));
  }
  const std::string texto = "Ce Ce Ce, Ana Gil-Ruiz y Ana.";
  for (const size_t veces : {size_t{1}, size_t{300}}) {
    LecturaDelTexto lectura(texto);
    const LecturaDelTexto::LugaresEnLimites& halladas = lectura.ocurrencias_en_limites(
        LecturaDelTexto::kPalabrasAprendidas, muchas_veces(Lista{"Ce Ce", "Ana", "Gil", "Ruiz"}, veces));
    EXPECT_THAT(en_limites(texto, "Ce Ce", halladas.de(0)), ElementsAre(0));
    EXPECT_THAT(en_limites(texto, "Ana", halladas.de(1)), ElementsAre(10, 25));
    EXPECT_THAT(en_limites(texto, "Gil", halladas.de(2)), ElementsAre(14));
    EXPECT_THAT(en_limites(texto, "Ruiz", halladas.de(3)), ElementsAre(18));
  }
}

// A few short patterns are looked for one by one: their hits still never overlap one
// another, patterns may share bytes, and a long pattern is searched as before.
TEST(PruebasDelRepaso, OcurrenciasDePocosPatronesComoLaBusqueda) {
  const std::string texto = "aaaaaaa aab " + std::string(40, 'b') + " ab";
  using Lista = std::vector<std::string_view>;
  const std::string larga(33, 'b');
  for (const Lista& l : {Lista{"aa"}, Lista{"aa", "aaa", "ab"}, Lista{"b", "ab", "aab", " a"}, Lista{larga, "ab"},
                         Lista{"aa", "aa"}, Lista{"c"}}) {
    LecturaDelTexto lectura(texto);
    EXPECT_EQ(lectura.ocurrencias(LecturaDelTexto::kSemillas, l), buscar_literales_en_texto(texto, l)) << l.size();
  }
  LecturaDelTexto lectura(texto);
  EXPECT_THAT(lectura.ocurrencias(LecturaDelTexto::kSemillas, Lista{"aaa", "ab"}),
              ElementsAre(ElementsAre(0, 3), ElementsAre(9, 53)));
}

// The scan sixteen and eight bytes at a time agrees with a walk by characters wherever the
// two capitals stand against the blocks, beside letters just outside A-Z and beside capitals
// past ASCII.
TEST(PruebasDelRepaso, DosMayusculasSeguidas) {
  const auto por_caracteres = [](std::string_view t) {
    bool anterior = false;
    for (size_t pos = 0, sig; pos < t.size(); pos = sig) {
      const char32_t c = leer_caracter(t, pos, &sig);
      const bool m = es_caracter_mayuscula(c);
      if (m && anterior) return true;
      anterior = m;
    }
    return false;
  };
  std::vector<std::string> textos = {"", "A", "Ab Cd Ef Gh Ij Kl", "@[Z@[A`{", "aZ[Aa", "\xC3\x89" "A", "A\xC3\x89",
                                     "\xC3\xA9" "A\xC3\xA9" "a", "Sr. Ce Saz, S.L. y O'Neil"};
  for (size_t hueco = 0; hueco < 34; ++hueco) {
    textos.push_back(std::string(hueco, 'x') + "AB" + std::string(17, 'y'));
    textos.push_back(std::string(hueco, 'x') + "A.B" + std::string(hueco, 'y'));
    textos.push_back(std::string(hueco, 'x') + "\xC3\x89" + "B" + std::string(8, 'y'));
    textos.push_back(std::string(hueco, 'x') + "A\xC3\x89" + std::string(hueco, 'y'));
    textos.push_back(std::string(hueco, 'x') + "A\xC3\xA9" "B\xC3\xA9\xC3\x89" + std::string(hueco, 'y'));
  }
  for (const std::string& t : textos) {
    EXPECT_EQ(hay_dos_mayusculas_seguidas(t), por_caracteres(t)) << t;
    LecturaDelTexto lectura(t);
    EXPECT_EQ(lectura.hay_dos_mayusculas_seguidas(), por_caracteres(t)) << t;
  }
  EXPECT_TRUE(hay_dos_mayusculas_seguidas("abcdefgA" "Bcdefgh"));
  EXPECT_FALSE(hay_dos_mayusculas_seguidas("Hoy llamó el Sr. Ce Saz desde la oficina."));
}

// Each position asked twice, in both orders, answers as the test on the text does.
TEST(PruebasDelRepaso, TrasPalabraDeTablaPorPosicion) {
  const std::string texto = "Calle Federico Ruiz y Ana Ruiz, Premio Miguel de Cervantes";
  std::vector<size_t> posiciones;
  for (const std::string_view w : {"Federico", "Ruiz", "Ana", "Miguel", "Cervantes"})
    posiciones.push_back(texto.find(w));
  posiciones.push_back(0);
  posiciones.push_back(texto.size());
  LecturaDelTexto lectura(texto);
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    for (const size_t p : posiciones)
      EXPECT_EQ(lectura.tras_palabra_de_tabla(p), termina_en_palabra_de_tabla(texto, p)) << p;
    std::reverse(posiciones.begin(), posiciones.end());
  }
  EXPECT_TRUE(lectura.tras_palabra_de_tabla(texto.find("Federico")));
  EXPECT_FALSE(lectura.tras_palabra_de_tabla(texto.find("Ana")));
}

// The titles of both tables, as written and folded, and words that only look like them: a
// word whose bytes fold shorter, or that opens past ASCII, is still looked up.
TEST(PruebasDelRepaso, TratamientosDeLasDosTablas) {
  const struct {
    const char* palabra;
    bool es;
  } casos[] = {
      {"Sr.", true},          {"SR", true},          {"Dra...", true},       {"DOCTORA", true},
      {"Se\xC3\xB1or", true},  {"Licenciad\xC3\xA1", true},  // folds to 10 bytes from 11
      {"D\xC2\xAA", true},     {"D.\xC2\xAA", true},  {"M\xE1\xB5\x90\xE1\xB5\x89", true},
      {"d\xC2\xAA", false},    {"you", false},         {"Ana", false},         {"", false},
      {".", false},           {"\xC3\x89mile", false}, {"Professore", false},  {"Srx", false},
  };
  for (const auto& c : casos) EXPECT_EQ(es_tratamiento_de_tabla(c.palabra), c.es) << c.palabra;
}

TEST(PruebasDelRepaso, PalabrasAlrededorDeUnaPosicion) {
  const std::string a = "de Lobato-Ruiz, sí";
  EXPECT_EQ(texto_de(a, palabra_antes_de(a, a.find(',') + 1)), "Lobato-Ruiz");
  EXPECT_EQ(texto_de("x 'Ana", palabra_antes_de("x 'Ana", 6)), "Ana");
  EXPECT_EQ(texto_de(".,;", palabra_antes_de(".,;", 3)), "<nada>");
  EXPECT_EQ(texto_de("d'Ors vino", palabra_desde("d'Ors vino", 0)), "d'Ors");
  EXPECT_EQ(texto_de(" Ana- y", palabra_desde(" Ana- y", 0)), "Ana");
}

TEST(PruebasDelRepaso, TrozoConLetra) {
  const std::string t = " \xE2\x80\x93 (Ana) ";
  EXPECT_EQ(texto_de(t, recortar_trozo_con_letra(t, 0, t.size())), "Ana");
  EXPECT_EQ(texto_de(" 12 - 34 ", recortar_trozo_con_letra(" 12 - 34 ", 0, 9)), "<nada>");
  EXPECT_EQ(texto_de("Ana", recortar_trozo_con_letra("Ana", 1, 1)), "<nada>");
}

TEST(PruebasDelRepaso, TramosContiguos) {
  const std::string t = "Ana Gómez  Ruiz y Luis Pérez";
  const std::vector<RangoDeBytes> unidos =
      unir_tramos_contiguos(t, {{0, 3}, {4, 10}, {4, 10}, {12, 16}, {19, 23}, {24, 30}});
  std::vector<std::string> textos;
  for (const RangoDeBytes& r : unidos) textos.push_back(texto_de(t, r));
  EXPECT_THAT(textos, ElementsAre("Ana Gómez", "Luis Pérez"));
}

// The ranges come in any order: by start, and by end among those of one start, the shorter
// "G" joins "Ana" before "Gómez" can; a list long enough to be ordered in linear passes,
// given backwards, joins whole.
TEST(PruebasDelRepaso, TramosContiguosEnCualquierOrden) {
  const std::string t = "Ana Gómez  Ruiz y Luis Pérez";
  std::vector<std::string> textos;
  for (const RangoDeBytes& r : unir_tramos_contiguos(t, {{24, 30}, {19, 23}, {4, 10}, {0, 3}, {4, 5}, {19, 23}}))
    textos.push_back(texto_de(t, r));
  EXPECT_THAT(textos, ElementsAre("Ana G", "Luis Pérez"));
  std::string largo;
  std::vector<RangoDeBytes> palabras;
  for (uint64_t k = 300; k-- > 0;) palabras.push_back({3 * k, 3 * k + 2});
  for (size_t k = 0; k < 300; ++k) largo += "Xy ";
  const std::vector<RangoDeBytes> unidos = unir_tramos_contiguos(largo, palabras);
  ASSERT_EQ(unidos.size(), 1u);
  EXPECT_EQ(unidos[0].inicio, 0u);
  EXPECT_EQ(unidos[0].fin, 3u * 299 + 2);
}

// A join needs a range that starts one space byte past another's end, also where the space
// ends the text, and only a space byte: a dash, two spaces or a gap of a range of its own
// join nothing.
TEST(PruebasDelRepaso, TramosContiguosSoloTrasUnEspacio) {
  struct Caso {
    std::string_view texto;
    std::vector<RangoDeBytes> rangos;
    std::vector<std::string> esperados;
  };
  const Caso casos[] = {
      {"Ana ", {{0, 3}, {4, 4}}, {"Ana "}},
      {"Ana Gómez", {{4, 10}, {0, 3}}, {"Ana Gómez"}},
      {"Ana-Gómez", {{0, 3}, {4, 10}}, {}},
      {"Ana  Gómez", {{0, 3}, {5, 11}}, {}},
      {"Ana", {{0, 3}, {3, 3}}, {}},
      {"", {}, {}},
  };
  for (const Caso& c : casos) {
    std::vector<std::string> textos;
    for (const RangoDeBytes& r : unir_tramos_contiguos(c.texto, c.rangos)) textos.push_back(texto_de(c.texto, r));
    EXPECT_EQ(textos, c.esperados) << c.texto;
  }
}

TEST(PruebasDelRepaso, MayusculasATitulo) {
  struct Caso {
    std::string_view texto;
    std::optional<std::string> esperado;
  };
  const Caso casos[] = {
      {"JEAN-PIERRE", "Jean-Pierre"},
      {"O'NEIL", "O'Neil"},
      {"JOSÉ PÉREZ", "José Pérez"},
      {"ANA", std::nullopt},           // three letters
      {"Ana LÓPEZ", std::nullopt},     // a lower-case letter
      {"JUAN DE LA CRUZ", "Juan DE LA Cruz"},  // particles stay as written
      {"ANA  LÓPEZ", "Ana  López"},    // two spaces: an empty piece kept
  };
  for (const Caso& c : casos) EXPECT_EQ(en_mayusculas_a_titulo(c.texto), c.esperado) << c.texto;
}

TEST(PruebasDelRepaso, FormasEnMayusculas) {
  const std::vector<std::string_view> palabras = {"María", "Straße"};
  const auto [con_acentos, sin_acentos] = formas_en_mayusculas(palabras);
  EXPECT_EQ(con_acentos, "MARÍA STRASSE");
  EXPECT_EQ(sin_acentos, "MARIA STRASSE");
}

TEST(PruebasDelRepaso, CapitalizadasSueltas) {
  const std::string t = "Hoy vino Lobato. Luego Ana y Bruno. Es der Vertrag, y el Vertrag llegó.\nPedro firmó.";
  const auto sueltas = palabras_capitalizadas_sueltas(t);
  std::vector<std::string_view> v(sueltas.begin(), sueltas.end());
  // Hoy, Luego, Es and Pedro open sentences; Vertrag once follows an article.
  EXPECT_THAT(v, UnorderedElementsAre("Lobato", "Ana", "Bruno"));
}

TEST(PruebasDelRepaso, SustantivoAleman) {
  const std::string aleman = "Wir und die Rechnung kamen.  Das  Haus blieb. Klaus kam 2020 Berlin.";
  EstadoDelAleman e;
  EXPECT_TRUE(es_sustantivo_aleman(aleman, "Rechnung", e));
  EXPECT_FALSE(es_sustantivo_aleman(aleman, "Haus", e));  // two spaces after the article
  EXPECT_FALSE(es_sustantivo_aleman(aleman, "Klaus", e));
  EXPECT_TRUE(es_sustantivo_aleman(aleman, "Der", e));   // a capitalised article itself
  const std::string espanol = "Vino la Rechnung de Klaus.";
  EstadoDelAleman otro;
  EXPECT_FALSE(es_sustantivo_aleman(espanol, "Rechnung", otro));
  EXPECT_TRUE(es_sustantivo_aleman(espanol, "Die", otro));
}

// A word's own places answer as the text's words after articles and numbers do: where it
// follows an article one space away, where it follows one only inside a longer word, first in
// the text, two spaces after an article, and met so often that the whole text is read instead.
TEST(PruebasDelRepaso, SustantivoAlemanPorSusLugares) {
  const struct {
    std::string texto;
    const char* palabra;
    bool aleman;
  } casos[] = {
      {"Wir und die Rechnung kamen. Dann kam Rechnung.", "Rechnung", true},
      {"Wir und die Rechnungen kamen. Dann kam Rechnung.", "Rechnung", false},
      {"Rechnung und die Post kamen.", "Rechnung", false},
      {"Wir und das  Haus blieben. Haus", "Haus", false},
      {"Wir und die Rechnung" + std::string(" Rechnung ist") + " Rechnung ist Rechnung ist Rechnung ist Rechnung ist"
       " Rechnung ist Rechnung",
       "Rechnung", true},
  };
  // Forty words more, so that a few places are read for the word alone.
  std::string mehr;
  for (int k = 0; k < 14; ++k) mehr += " und so weiter";
  for (const auto& c : casos) {
    const std::string texto = c.texto + mehr;
    SCOPED_TRACE(texto);
    const std::vector<TramoDePalabra> palabras = palabras_del_texto(texto);
    const std::string_view patron = c.palabra;
    const std::vector<uint64_t> lugares = buscar_literales_en_texto(texto, {&patron, 1})[0];
    EstadoDelAleman por_sus_lugares, por_el_texto;
    por_sus_lugares.palabras = por_el_texto.palabras = &palabras;
    EXPECT_EQ(es_sustantivo_aleman(texto, c.palabra, por_sus_lugares, std::span<const uint64_t>(lugares)), c.aleman);
    EXPECT_EQ(es_sustantivo_aleman(texto, c.palabra, por_el_texto), c.aleman);
  }
}

// The marks of a German text are found wherever they stand against the text's reads of
// sixteen bytes, its last bytes too; a space before d, u or n that opens no mark makes none.
TEST(PruebasDelRepaso, MarcaDeAlemanEnCualquierLugar) {
  const struct {
    const char* final;
    bool aleman;
  } casos[] = {{" und ", true}, {" und", false}, {" nicht ", true}, {" nichts", false}, {" das ", true}, {" dass ", false}};
  for (const auto& c : casos)
    for (size_t relleno = 0; relleno < 33; ++relleno) {
      const std::string texto = "Die Rechnung kam" + std::string(relleno, 'x') + c.final;
      SCOPED_TRACE(texto);
      EstadoDelAleman e;
      EXPECT_EQ(es_sustantivo_aleman(texto, "Rechnung", e), c.aleman);
    }
}

TEST(PruebasDelRepaso, RangosVistosDeUnaListaEntera) {
  // Ranges in one chain of starts, one start past the text, and an empty span: each is found
  // by both bounds, after ranges put in one by one.
  const std::vector<Tramo> tramos = {
      {3, 7, categoria::kPersona, 1, 0}, {3, 9, categoria::kCorreo, 1, 0}, {5, 7, categoria::kPersona, 1, 0},
      {40, 44, categoria::kPersona, 1, 0}, {12, 12, categoria::kPersona, 1, 0}};
  RangosVistos r(20);
  r.anadir({0, 2});
  r.anadir_todos({});
  r.anadir_todos(tramos);
  for (const Tramo& t : tramos) EXPECT_TRUE(r.contiene({t.inicio, t.fin})) << t.inicio << "-" << t.fin;
  EXPECT_TRUE(r.contiene({0, 2}));
  EXPECT_FALSE(r.contiene({3, 8}));
  EXPECT_FALSE(r.contiene({7, 9}));
  EXPECT_FALSE(r.contiene({40, 43}));
  EXPECT_TRUE(r.insertar({3, 8}));
  EXPECT_FALSE(r.insertar({3, 9}));
}

TEST(PruebasDelRepaso, RangosVistosParaPocosRangos) {
  // A table made for a few ranges over a long text, for none, for more ranges than bytes and
  // over an empty text: the ranges at the text's first and last byte, past its end and of one
  // start with two ends are each told by both bounds.
  const struct {
    size_t largo, cuantos;
  } casos[] = {{1000, 3}, {1000, 0}, {1000, 5000}, {0, 4}, {17, 1}};
  for (const auto& c : casos) {
    SCOPED_TRACE(std::to_string(c.largo) + " " + std::to_string(c.cuantos));
    RangosVistos r(c.largo, c.cuantos);
    const uint64_t ultimo = c.largo > 0 ? c.largo - 1 : 0;
    const RangoDeBytes rangos[] = {{0, 2}, {ultimo, ultimo + 1}, {c.largo + 50, c.largo + 60}, {0, 5}};
    for (const RangoDeBytes& x : rangos) EXPECT_TRUE(r.insertar(x)) << x.inicio << "-" << x.fin;
    for (const RangoDeBytes& x : rangos) EXPECT_FALSE(r.insertar(x)) << x.inicio << "-" << x.fin;
    EXPECT_FALSE(r.contiene({0, 3}));
    EXPECT_FALSE(r.contiene({1, 2}));
    EXPECT_FALSE(r.contiene({c.largo + 50, c.largo + 61}));
  }
}

TEST(PruebasDelRepaso, ConteoDeRangos) {
  ConjuntoDeRangos reconocidos = nuevo_conjunto_de_rangos({1, 2});
  const std::vector<Tramo> vacia;
  EXPECT_FALSE(solo_del_reconocedor(contar_tramos_por_rango(vacia, reconocidos), 0, 3));
  reconocidos.insert({0, 3});
  reconocidos.insert({5, 9});
  const std::vector<Tramo> tramos = {{0, 3, 236, 1, 0}, {5, 9, 236, 1, 0}, {5, 9, 24, 2, 0}, {11, 14, 236, 1, 0}};
  // The same spans alone, among many off the recogniser's ranges, and among many spans of
  // their own on more of its ranges than are read in line.
  std::vector<Tramo> entre_otros = tramos, entre_reconocidos = tramos;
  ConjuntoDeRangos mas_reconocidos = reconocidos;
  for (uint64_t k = 0; k < 40; ++k) {
    entre_otros.push_back({100 + 10 * k, 105 + 10 * k, 236, 1, 0});
    entre_reconocidos.push_back({100 + 10 * k, 105 + 10 * k, 236, 1, 0});
    mas_reconocidos.insert({100 + 10 * k, 105 + 10 * k});
  }
  using Caso = std::pair<const std::vector<Tramo>*, const ConjuntoDeRangos*>;
  for (const auto& [lista, de_quien] : {Caso{&tramos, &reconocidos}, Caso{&entre_otros, &reconocidos},
                                        Caso{&entre_reconocidos, &mas_reconocidos}}) {
    const ConteoDeRangos c = contar_tramos_por_rango(*lista, *de_quien);
    EXPECT_TRUE(solo_del_reconocedor(c, 0, 3)) << lista->size();
    EXPECT_FALSE(solo_del_reconocedor(c, 5, 9)) << lista->size();    // two spans on it
    EXPECT_FALSE(solo_del_reconocedor(c, 11, 14)) << lista->size();  // not the recogniser's
    EXPECT_FALSE(solo_del_reconocedor(c, 0, 9)) << lista->size();    // no span on it
    EXPECT_EQ(solo_del_reconocedor(c, 490, 495), de_quien == &mas_reconocidos) << lista->size();
  }
}

// A count brought up to date with the spans appended to its list answers as a count of the
// whole list made anew: a range that gets a second span, one that gets its first, and ranges
// that share a chain of starts or start past the last recognised one. Through a reading, a
// post-pass's stages share one count, and outside one each stage gets its own.
TEST(PruebasDelRepaso, ConteoDeRangosAlDia) {
  ConjuntoDeRangos reconocidos = nuevo_conjunto_de_rangos({3, 4});
  for (const RangoDeBytes r : {RangoDeBytes{0, 3}, RangoDeBytes{5, 9}, RangoDeBytes{5, 12}, RangoDeBytes{20, 24},
                               RangoDeBytes{40, 44}})
    reconocidos.insert(r);
  std::vector<Tramo> tramos = {{0, 3, 236, 1, 0}, {5, 9, 236, 1, 0}, {11, 14, 236, 1, 0}};
  const std::vector<Tramo> anadidos = {{5, 9, 24, 2, 0}, {5, 12, 236, 1, 0}, {40, 44, 236, 1, 0}, {90, 95, 236, 1, 0}};
  const std::vector<RangoDeBytes> preguntas = {{0, 3}, {5, 9}, {5, 12}, {11, 14}, {20, 24}, {40, 44}, {90, 95}, {0, 9}};
  const auto respuestas = [&](const ConteoDeRangos& c) {
    std::vector<bool> r;
    for (const RangoDeBytes& q : preguntas) r.push_back(solo_del_reconocedor(c, q.inicio, q.fin));
    return r;
  };
  ConteoDeRangos al_dia = contar_tramos_por_rango(tramos, reconocidos);
  EXPECT_EQ(respuestas(al_dia), (std::vector<bool>{true, true, false, false, false, false, false, false}));
  const std::string texto(100, 'a');
  LecturaDelTexto lectura(texto);
  lectura.empezar_conteo_de_rangos();
  std::optional<ConteoDeRangos> propio;
  EXPECT_EQ(respuestas(lectura.conteo_de_rangos(tramos, reconocidos, propio)), respuestas(al_dia));
  EXPECT_FALSE(propio.has_value());
  for (const Tramo& t : anadidos) {
    tramos.push_back(t);
    contar_los_nuevos(al_dia, tramos);
    const std::vector<bool> de_nuevo = respuestas(contar_tramos_por_rango(tramos, reconocidos));
    EXPECT_EQ(respuestas(al_dia), de_nuevo) << tramos.size();
    EXPECT_EQ(respuestas(lectura.conteo_de_rangos(tramos, reconocidos, propio)), de_nuevo) << tramos.size();
  }
  EXPECT_EQ(respuestas(al_dia), (std::vector<bool>{true, false, true, false, false, true, false, false}));
  lectura.terminar_conteo_de_rangos();
  const ConteoDeRangos& fuera = lectura.conteo_de_rangos(tramos, reconocidos, propio);
  EXPECT_TRUE(propio.has_value());
  EXPECT_EQ(&fuera, &*propio);
  EXPECT_EQ(respuestas(fuera), respuestas(al_dia));
}

// The numbers stay those of first sight across the move from the few texts compared in line
// to the table, for texts met again before and after it.
TEST(PruebasDelRepaso, NumerosDeTextos) {
  std::vector<std::string> textos;
  for (int k = 0; k < 40; ++k) textos.push_back("Nombre " + std::to_string(k));
  NumerosDeTextos n({3, 4});
  EXPECT_TRUE(n.empty());
  EXPECT_FALSE(n.contains(textos[0]));
  for (int vuelta = 0; vuelta < 2; ++vuelta) {
    for (uint32_t k = 0; k < textos.size(); ++k) {
      EXPECT_EQ(n.numerar(textos[k]), std::make_pair(k, vuelta == 0)) << textos[k];
      // The first text again, as a copy of its own: texts are told by their bytes.
      EXPECT_EQ(n.numerar(std::string(textos[0])), std::make_pair(uint32_t{0}, false));
      EXPECT_TRUE(n.contains(textos[k]));
      if (k + 1 < textos.size()) {
        EXPECT_EQ(n.contains(textos[k + 1]), vuelta == 1);
      }
    }
  }
  EXPECT_FALSE(n.insertar(textos[39]));
  EXPECT_TRUE(n.insertar("Otro"));
  EXPECT_FALSE(n.empty());
}

}  // namespace
}  // namespace motor
