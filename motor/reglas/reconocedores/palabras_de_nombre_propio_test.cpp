#include "motor/reglas/reconocedores/palabras_de_nombre_propio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace motor {
namespace {

std::vector<std::string> ordenadas(const MapasDePalabras& m) {
  std::vector<std::string> v(m.minusculas.begin(), m.minusculas.end());
  std::sort(v.begin(), v.end());
  return v;
}

std::vector<std::pair<std::string, std::string>> seguidoras(const MapasDePalabras& m) {
  std::vector<std::pair<std::string, std::string>> v;
  for (size_t k = 0; k < m.previas.size(); ++k)
    v.emplace_back(std::string(m.previas[k]), m.seguidoras[k].ambigua ? "*" : std::string(m.seguidoras[k].palabra));
  std::sort(v.begin(), v.end());
  return v;
}

// Words that agree in length and in their first eight bytes, met again and again, are
// still told apart; so are short words of one length.
TEST(MapasDePalabras, PalabrasParecidasSeGuardanCadaUna) {
  const std::string texto =
      "mantequilla mantequillo mantequilla sol sal sol y "
      "Bernardino Soto, Bernardina Soto, Bernardino Soto, Ana Luz, Ana Paz.";
  const MapasDePalabras m = mapas_de_palabras_del_texto(texto);
  EXPECT_EQ(ordenadas(m),
            (std::vector<std::string>{"mantequilla", "mantequillo", "sal", "sol", "y"}));
  EXPECT_EQ(seguidoras(m), (std::vector<std::pair<std::string, std::string>>{
                               {"Ana", "*"}, {"Bernardina", "Soto"}, {"Bernardino", "Soto"}}));
}

// A capitalised pair met again changes nothing, and is passed without its words read: a
// first word is ambiguous once a second capitalised follower comes, however often the first
// one came before or after it, and a follower that is no capitalised word, or one across
// more than a space, makes no pair at all.
TEST(MapasDePalabras, ParRepetidoNoCambiaLaSeguidora) {
  using Pares = std::vector<std::pair<std::string, std::string>>;
  const struct {
    std::string texto;
    Pares esperadas;
  } casos[] = {
      {"Ana Luz y Ana Luz y Ana Luz", {{"Ana", "Luz"}}},
      {"Ana Luz y Ana LUZ y Ana Luz.", {{"Ana", "Luz"}}},
      {"Ana Luz y Ana Luz y Ana Paz y Ana Luz.", {{"Ana", "*"}}},
      {"Ana Paz y Ana Luz y Ana Luz.", {{"Ana", "*"}}},
      {"Ana Luz, Ana Luz Paz y Ana  Sol.", {{"Ana", "Luz"}, {"Luz", "Paz"}}},
      {"\u00c1ngel Ruiz y \u00c1ngel Ruiz y \u00c1ngel D\u00edaz.", {{"\u00c1ngel", "*"}}},
      {"", {}},
  };
  for (const auto& c : casos) EXPECT_EQ(seguidoras(mapas_de_palabras_del_texto(c.texto)), c.esperadas) << c.texto;
}

// The set of a text's words grows past many doublings and keeps each word once: the words
// alike in length and first bytes, the empty word and a word equal to another only in part
// are all told apart, and a word never put in is not found.
TEST(PalabrasDistintas, GuardaCadaPalabraUnaVezAlCrecer) {
  std::vector<std::string> palabras;
  for (int k = 0; k < 3000; ++k) palabras.push_back("mantequilla" + std::to_string(k));
  palabras.insert(palabras.end(), {"", "a", "ab", "mantequill", "mantequilla"});
  PalabrasDistintas conjunto(0x1234);
  for (const std::string& w : palabras) EXPECT_TRUE(conjunto.insert(w)) << w;
  for (const std::string& w : palabras) EXPECT_FALSE(conjunto.insert(std::string(w))) << w;
  EXPECT_EQ(conjunto.size(), palabras.size());
  for (const std::string& w : palabras) EXPECT_TRUE(conjunto.contains(std::string(w))) << w;
  for (const std::string_view w : {"b", "mantequilla3000", "mantequilla01", "Mantequilla1", "mantequ"})
    EXPECT_FALSE(conjunto.contains(w)) << w;
  EXPECT_TRUE(std::equal(conjunto.begin(), conjunto.end(), palabras.begin(), palabras.end()));
  EXPECT_FALSE(PalabrasDistintas(0).contains(""));
}

// A word put in with the first eight bytes its text holds is the word looked up without them,
// and the other way round: at eight bytes and at nine, for a word with a zero byte and for the
// prefix it ends in, and for a word past ASCII.
TEST(PalabrasDistintas, PalabraConSusOchoBytesEsLaMismaPalabra) {
  const std::string texto = std::string("abcdefgh abcdefghi ab") + '\0' + " \u00e1rbol";
  const std::vector<std::string_view> palabras = {
      std::string_view(texto).substr(0, 8), std::string_view(texto).substr(9, 9), std::string_view(texto).substr(19, 3),
      std::string_view(texto).substr(19, 2), std::string_view(texto).substr(23)};
  const char* const fin = texto.data() + texto.size();
  PalabrasDistintas con_ocho(7), sin_ocho(7);
  for (const std::string_view w : palabras) {
    EXPECT_TRUE(con_ocho.insert(w, primeros_ocho_bytes(w, fin))) << w;
    // The set keeps views of the words it holds: each is put in as the text holds it.
    EXPECT_TRUE(sin_ocho.insert(w)) << w;
  }
  for (const std::string_view w : palabras) {
    EXPECT_TRUE(con_ocho.contains(std::string(w))) << w;
    EXPECT_FALSE(sin_ocho.insert(w, primeros_ocho_bytes(w, fin))) << w;
  }
  EXPECT_EQ(con_ocho.size(), palabras.size());
  EXPECT_EQ(sin_ocho.size(), palabras.size());
  for (const std::string_view w : {"abcdefg", "abcdefghij", "a", "\u00e1rbo"}) EXPECT_FALSE(con_ocho.contains(w)) << w;
}

// The maps made with the words' shapes are those made from the words' bytes alone: for words
// in small letters past ASCII, with a capital, a digit or a hyphen inside, and those an
// apostrophe parts; a shape list of another length is not read.
TEST(MapasDePalabras, LasFormasDanLosMismosMapas) {
  const std::string texto =
      "el \u00e1rbol y la \u00c1rbol pasa; aBc abc1 o'neil pre-fijo \u00fcber \u00dcber Ana Luz "
      "Ana Paz \u00c9l \u00c9mile Ruiz fin";
  const std::vector<TramoDePalabra> palabras = palabras_del_texto(texto);
  const std::vector<FormaDePalabra> formas = formas_de_las_palabras(texto, palabras);
  const MapasDePalabras sin_formas = mapas_de_palabras_del_texto(texto, palabras);
  const MapasDePalabras con_formas = mapas_de_palabras_del_texto(texto, palabras, formas);
  EXPECT_EQ(ordenadas(con_formas), ordenadas(sin_formas));
  EXPECT_EQ(ordenadas(con_formas),
            (std::vector<std::string>{"el", "fin", "la", "neil", "o", "pasa", "y", "\u00e1rbol", "\u00fcber"}));
  EXPECT_EQ(seguidoras(con_formas), seguidoras(sin_formas));
  const std::span<const FormaDePalabra> cortas(formas.data(), formas.size() - 1);
  EXPECT_EQ(ordenadas(mapas_de_palabras_del_texto(texto, palabras, cortas)), ordenadas(sin_formas));
}

// A text and what widening its last "Ruiz" over the words around it gives, nothing of the
// text taken before.
struct Ensanche {
  std::string texto;
  std::string esperado;
};

void comprobar_ensanches(std::span<const Ensanche> casos) {
  const PruebaDeCubierto nada{nullptr, [](const void*, uint64_t, uint64_t) { return false; }};
  for (const Ensanche& c : casos) {
    const size_t i = c.texto.rfind("Ruiz");
    const MapasDePalabras m = mapas_de_palabras_del_texto(c.texto);
    const RangoDeBytes r = mapa_de_palabras_candidatas(c.texto, i, i + 4, m, nada);
    EXPECT_EQ(c.texto.substr(r.inicio, r.fin - r.inicio), c.esperado) << c.texto;
  }
}

// Widening leftwards from "Ruiz" stops at a capitalised word that opens a sentence and is
// met elsewhere in small letters, ASCII or not, and takes it anywhere else.
TEST(MapasDePalabras, PalabraCorrienteAlAbrirLaFraseNoSeToma) {
  const Ensanche casos[] = {
      {"la rosa es roja. Rosa Ruiz firma.", "Ruiz"},
      {"Vino ayer Rosa Ruiz firma y la rosa.", "Rosa Ruiz"},
      {"Ya. Marta Ruiz firma.", "Marta Ruiz"},
      {"la \u00e1ngela es. \u00c1ngela Ruiz firma.", "Ruiz"},
      {"Vino \u00c1ngela Ruiz firma y la \u00e1ngela.", "Vino \u00c1ngela Ruiz"},
  };
  comprobar_ensanches(casos);
}

// Widening leftwards from "Ruiz" stops at a first word met before several capitalised
// followers, ASCII or not, and takes one that shares its length and first byte with such a
// word without being one, or any word of a text with none.
TEST(MapasDePalabras, PrimeraPalabraAmbiguaNoSeToma) {
  const Ensanche casos[] = {
      {"y Ana Luz, y Ana Paz, y Ana Ruiz.", "Ruiz"},
      {"y Ana Luz, y Ana Paz, y Ama Ruiz.", "Ama Ruiz"},
      {"y Ana Luz, y Ana Paz, y Eva Ruiz.", "Eva Ruiz"},
      {"y \u00c1ngel Luz, y \u00c1ngel Paz, y \u00c1ngel Ruiz.", "Ruiz"},
      {"y \u00c1ngel Luz, y \u00c1ngel Paz, y \u00d3scar Ruiz.", "\u00d3scar Ruiz"},
      {"y Eva Luz, y Ana Ruiz.", "Ana Ruiz"},
  };
  comprobar_ensanches(casos);
}

// Widening leftwards reads the word one space before as a whole at the text's start, after
// a line break or a tab, digits and all, and one joined by a hyphen or an apostrophe or
// opening past ASCII as a whole too; never over two spaces.
TEST(MapasDePalabras, PalabraAnteriorParaElEnsanche) {
  const Ensanche casos[] = {
      {"ana Ruiz firma.", "Ruiz"},
      {"Ana Ruiz firma.", "Ana Ruiz"},
      {"x\nAna Ruiz firma.", "Ana Ruiz"},
      {"y 12 Ruiz firma.", "Ruiz"},
      {"y Ana2 Ruiz firma.", "Ruiz"},
      {"y ana-Eva Ruiz firma.", "Ruiz"},
      {"(Ana Ruiz firma.", "Ana Ruiz"},
      {"x\nana Ruiz firma.", "Ruiz"},
      {"x\tana Ruiz firma.", "Ruiz"},
      {"y Ana-ruiz Ruiz firma.", "Ana-ruiz Ruiz"},
      {"y \u00d1ana Ruiz firma.", "\u00d1ana Ruiz"},
      {"y O'ana Ruiz firma.", "O'ana Ruiz"},
      {"y Eva Ana Ruiz firma.", "Eva Ana Ruiz"},
      {"y Ana  Ruiz firma.", "Ruiz"},
      {" Ruiz", "Ruiz"},
      {"Ruiz", "Ruiz"},
  };
  comprobar_ensanches(casos);
}

// A title is refused whatever letter it opens with, and a name word that opens on a letter
// no title opens on, ASCII or not, is taken.
TEST(EsCandidatoANombrePropio, TituloRechazadoPorSuInicial) {
  for (const char* w : {"Bruno", "Zoe", "Kim", "\u00d3scar", "\u00c9mile"})
    EXPECT_TRUE(es_candidato_a_nombre_propio(w)) << w;
  for (const char* w : {"Dr", "Sra", "Sr", "Dra"}) EXPECT_FALSE(es_candidato_a_nombre_propio(w)) << w;
}

// The maps keep each word's candidacy by its bytes: words of one length that share their
// first eight bytes, or differ in case only, each keep their own verdict however often and in
// whatever order they are asked, and a widening reads the verdict of its own word.
TEST(MapasDePalabras, CandidatoSabidoPorSusBytes) {
  const std::string texto = "y Bernardino Ruiz, y Bernardin9 Ruiz, y Bernardino Ruiz.";
  const MapasDePalabras m = mapas_de_palabras_del_texto(texto);
  EXPECT_TRUE(m.es_candidato("Bernardino"));
  EXPECT_FALSE(m.es_candidato("Bernardin9"));
  const std::string_view preguntas[] = {"Bernardino", "Bernardin9", "Ana", "ana", "Ana", "", "Bernardin9",
                                        "Bernardino", "ana", "Ruiz"};
  for (const std::string_view w : preguntas) EXPECT_EQ(m.es_candidato(w), es_candidato_a_nombre_propio(w)) << w;
  const PruebaDeCubierto nada{nullptr, [](const void*, uint64_t, uint64_t) { return false; }};
  const std::string esperados[] = {"Bernardino Ruiz", "Ruiz", "Bernardino Ruiz"};
  size_t i = 0;
  for (const std::string& esperado : esperados) {
    i = texto.find("Ruiz", i + 1);
    const RangoDeBytes r = mapa_de_palabras_candidatas(texto, i, i + 4, m, nada);
    EXPECT_EQ(texto.substr(r.inicio, r.fin - r.inicio), esperado) << i;
  }
}

}  // namespace
}  // namespace motor
