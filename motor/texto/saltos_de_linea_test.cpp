#include "motor/texto/saltos_de_linea.h"

#include <gtest/gtest.h>

#include <string>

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
