#include "motor/reglas/reconocedores/letras_del_texto.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/texto/plegado.h"

namespace motor {
namespace {

TEST(LetrasDelTexto, LasMismasCorridasQuePalabrasDeLetras) {
  // Marks after a letter and alone, letters past ASCII, digits and signs between letters,
  // runs across the 64-byte blocks and a broken sequence at the end.
  std::string largo;
  for (int k = 0; k < 40; ++k) largo += "Pe\u00F1a-Ruiz 12ab Jose\u0301 \u0301x O'Neill ";
  const std::vector<std::string> textos = {
      "", "a", "Ana Ruiz", "  GARC\u00CDA,L\u00D3PEZ\t\u00C9l", "\u0301\u0301abc", "x1y2z3", "\u00AA\u00BA \u4E2D\u6587",
      largo, largo + "\xC3", std::string(200, 'q') + "\xE2\x80\x90" + std::string(70, 'Z'),
  };
  for (const std::string& t : textos) {
    std::vector<TramoDePalabra> esperadas = palabras_de_letras(t);
    std::vector<LetrasDelTexto> cortas = letras_del_texto(t);
    ASSERT_EQ(cortas.size(), esperadas.size()) << t;
    for (size_t k = 0; k < cortas.size(); ++k) {
      EXPECT_EQ(cortas[k].inicio, esperadas[k].inicio) << t << " " << k;
      EXPECT_EQ(cortas[k].fin, esperadas[k].fin) << t << " " << k;
    }
  }
}

}  // namespace
}  // namespace motor
