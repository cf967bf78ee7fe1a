// People named once and then again by a word of their name, through the redaction entry
// point: the later words are covered too, the surname with the marker of the whole name.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"

namespace motor {
namespace {

using prueba::salida_tapada;

TEST(NombresRepetidosTapados, LasPalabrasDelNombreSeTapanMasAdelante) {
  struct Caso {
    std::string_view texto, tapado;
  };
  constexpr Caso kCasos[] = {
      {"Firmado: Ana de la Fuente Lobato. Ayer llamó Lobato y dijo que Fuente no vendría.",
       "Firmado: [PERSON_1]. Ayer llamó [PERSON_1] y dijo que [PERSON_2] no vendría."},
      // The answer is JSON: the line break comes back escaped.
      {"Présents : Bernard Lemoine (Président), Olivier Faure.\nM. Faure demande un second devis.",
       "Présents : [PERSON_1] (Président), [PERSON_2].\\nM. [PERSON_2] demande un second devis."},
      {"Buongiorno, mi chiamo Aurora Sartori. La signora Sartori ha chiamato ieri.",
       "Buongiorno, mi chiamo [PERSON_1]. La signora [PERSON_1] ha chiamato ieri."},
  };
  for (const Caso& c : kCasos)
    prueba::en_un_hilo_nuevo([&] { EXPECT_EQ(salida_tapada(c.texto), c.tapado) << c.texto; });
}

}  // namespace
}  // namespace motor
