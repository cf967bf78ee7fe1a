// Telephone numbers of the six languages, each in a sentence, through the redaction entry
// point: the whole number, its plus sign or parenthesised area code included, becomes one
// marker.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"

namespace motor {
namespace {

using prueba::salida_tapada;

TEST(TelefonosTapados, EachNumberBecomesOneMarker) {
  struct Caso {
    std::string_view texto, tapado;
  };
  constexpr Caso kCasos[] = {
      {"Mi móvil es 612 345 678.", "Mi móvil es [PHONE_1]."},
      {"Llámenos al +34 91 555 12 34 cuando quiera.", "Llámenos al [PHONE_1] cuando quiera."},
      {"Call our office at (217) 555-0143 today.", "Call our office at [PHONE_1] today."},
      {"Sie erreichen mich unter Telefon 030 12345678.", "Sie erreichen mich unter Telefon [PHONE_1]."},
      {"Appelez-moi au 06 12 34 56 78 demain.", "Appelez-moi au [PHONE_1] demain."},
      {"Il mio cellulare è 333 123 4567.", "Il mio cellulare è [PHONE_1]."},
      {"Meu celular: (11) 98765-4321.", "Meu celular: [PHONE_1]."},
      // Two numbers of one text, one of them twice: the repeated one keeps its marker.
      {"Tel. 612 345 678 / fax 912 345 679; móvil 612 345 678.",
       "Tel. [PHONE_1] / fax [PHONE_2]; móvil [PHONE_1]."},
      // Mixed separators are no French mobile, and no label speaks for them.
      {"Appelez-moi au 06 12 34 56-78 demain.", "Appelez-moi au 06 12 34 56-78 demain."},
  };
  for (const Caso& c : kCasos)
    prueba::en_un_hilo_nuevo([&] { EXPECT_EQ(salida_tapada(c.texto), c.tapado) << c.texto; });
}

}  // namespace
}  // namespace motor
