#include "motor/texto/saltos_de_linea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace motor {
namespace {

// Every position of texts with feeds at the ends, doubled and absent: the index answers what
// a scan from the position would.
TEST(SaltosDeLinea, AnswersWhatAScanFromThePositionFinds) {
  for (const std::string texto : {"", "\n", "abc", "\nab\n\ncd", "uno\ndos\n", "a\n\n\nb"}) {
    const SaltosDeLinea lineas(texto);
    for (size_t p = 0; p <= texto.size(); ++p) {
      const size_t atras = std::string_view(texto).substr(0, p).rfind('\n');
      const std::optional<size_t> esperado =
          atras == std::string_view::npos ? std::nullopt : std::optional<size_t>(atras);
      const size_t adelante = texto.find('\n', p);
      SCOPED_TRACE(texto + " @" + std::to_string(p));
      EXPECT_EQ(lineas.salto_anterior(p), esperado);
      EXPECT_EQ(lineas.salto_siguiente(p), adelante == std::string::npos ? texto.size() : adelante);
      EXPECT_EQ(lineas.inicio(p), esperado ? *esperado + 1 : 0);
    }
  }
}

// An index of another byte answers the same questions for that byte, and counts and finds
// its places as a scan would.
TEST(SaltosDeLinea, IndexOfAnotherByteCountsAndFindsItsPlaces) {
  for (const std::string texto : {"", "\t", "a\tb\n\tc", "\t\t\n\t", "sin tabuladores\n"}) {
    const SaltosDeLinea tabuladores(texto, '\t');
    std::vector<size_t> lugares;
    for (size_t p = 0; p < texto.size(); ++p)
      if (texto[p] == '\t') lugares.push_back(p);
    ASSERT_EQ(tabuladores.cuantos_saltos(), lugares.size()) << texto;
    for (size_t n = 0; n < lugares.size(); ++n) EXPECT_EQ(tabuladores.salto_numero(n), lugares[n]) << texto;
    for (size_t p = 0; p <= texto.size(); ++p) {
      SCOPED_TRACE(texto + " @" + std::to_string(p));
      const std::string_view antes = std::string_view(texto).substr(0, p);
      EXPECT_EQ(tabuladores.cuantos_antes(p), static_cast<size_t>(std::count(antes.begin(), antes.end(), '\t')));
      const size_t adelante = texto.find('\t', p);
      EXPECT_EQ(tabuladores.salto_siguiente(p), adelante == std::string::npos ? texto.size() : adelante);
    }
  }
}

// The places are read a block of 64 bytes at a time: feeds on both sides of every block's
// edge, a text of feeds only and bytes from 0x80 (never taken for a feed) are all found.
TEST(SaltosDeLinea, FindsEveryPlaceAcrossTheBlocksOfTheText) {
  std::vector<std::string> textos;
  for (const size_t largo : {63u, 64u, 65u, 127u, 128u, 129u, 200u}) {
    std::string bordes(largo, 'x');
    for (const size_t p : {0u, 62u, 63u, 64u, 65u, 127u, 128u})
      if (p < largo) bordes[p] = '\n';
    bordes.back() = '\n';
    textos.push_back(bordes);
    textos.push_back(std::string(largo, '\n'));
    std::string alto(largo, '\x8a');
    alto[largo / 2] = '\n';
    textos.push_back(alto);
  }
  for (const std::string& texto : textos) {
    std::vector<size_t> lugares;
    for (size_t p = 0; p < texto.size(); ++p)
      if (texto[p] == '\n') lugares.push_back(p);
    const SaltosDeLinea lineas(texto);
    ASSERT_EQ(lineas.cuantos_saltos(), lugares.size()) << texto.size();
    for (size_t k = 0; k < lugares.size(); ++k) EXPECT_EQ(lineas.salto_numero(k), lugares[k]) << texto.size();
  }
}

TEST(SaltosDeLinea, ALineFeedEndsItsOwnLine) {
  const SaltosDeLinea lineas("ab\ncd");
  EXPECT_EQ(lineas.inicio(2), 0u);
  EXPECT_EQ(lineas.fin(2), 2u);
  EXPECT_EQ(lineas.inicio(3), 3u);
  EXPECT_EQ(lineas.fin(3), 5u);
  EXPECT_EQ(lineas.cuantos_saltos(), 1u);
}

}  // namespace
}  // namespace motor
