#include "motor/reglas/paises/palabras_de_la_pasada.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "motor/nucleo/categorias.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/nucleo/perfil.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/plegado.h"

namespace motor {
namespace {

const Perfil& perfil() {
  static const Perfil p = perfil_por_defecto();
  return p;
}

// The digit questions answer alike from a word's shape and from its bytes.
TEST(PalabrasDeLaPasada, DigitWordsAnswerAsTheirBytesWithOrWithoutShapes) {
  struct Caso {
    const char* texto;
    size_t palabra;
    size_t minimo, maximo;
    bool esperado;
  };
  const Caso casos[] = {
      {"123 456", 0, 1, 6, true},
      {"123 456", 1, 1, 3, true},
      {"123 456", 1, 1, 2, false},        // longer than allowed
      {"123 456", 0, 4, 6, false},        // shorter than asked
      {"1234567 x", 0, 1, 6, false},
      {"1234567 x", 0, 1, SIZE_MAX, true},
      {"x 12a4", 1, 1, 6, false},         // a letter among the digits
      {"x A123", 1, 1, 6, false},
      {"x 12-34", 1, 1, 6, false},        // a hyphen inside the word
      {"x 12.34", 1, 1, 6, false},
      {"x 1\xC2\xB2" "3", 1, 1, 6, false},  // a superscript is no ASCII digit
      {"x \xD9\xA3\xD9\xA4", 1, 1, 6, false},  // nor are other scripts' digits
      {"Lot 7", 1, 1, 1, true},
  };
  for (const Caso& c : casos) {
    for (int formas = 0; formas < 2; ++formas) {
      PasadaDeLasReglas p(c.texto, kPaqueteIngles, perfil(), *perfil().catalogo, false, {}, false,
                          apagadas_de_serie());
      p.palabras = palabras_del_texto(p.texto);
      if (formas == 1) p.formas = formas_de_las_palabras(p.texto, p.palabras);
      ASSERT_LT(c.palabra, p.palabras.size()) << c.texto;
      EXPECT_EQ(pasada::cifras_de_largo(p, c.palabra, c.minimo, c.maximo), c.esperado)
          << c.texto << " with shapes " << formas;
      if (c.minimo == 1 && c.maximo == SIZE_MAX) {
        EXPECT_EQ(pasada::de_cifras(p, c.palabra), c.esperado) << c.texto << " with shapes " << formas;
      }
    }
  }
}

}  // namespace
}  // namespace motor
