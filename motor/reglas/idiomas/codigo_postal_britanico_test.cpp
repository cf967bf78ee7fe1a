#include "motor/reglas/idiomas/codigo_postal_britanico.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace motor {
namespace {

// The postcode found at the first token, as text; "" when there is none.
std::string postcode_al_principio(const std::string& texto) {
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  if (fichas.empty()) return "<no token>";
  const CodigoPostalBritanico c = es_codigo_postal_britanico(texto, fichas, 0);
  return c.encontrado ? texto.substr(fichas[0].inicio, c.fin - fichas[0].inicio) : "";
}

TEST(CodigoPostalBritanico, FormasAceptadasYRechazadas) {
  const struct {
    std::string texto, esperado;
  } casos[] = {
      {"SW1A 1AA London", "SW1A 1AA"},  // AA9A
      {"SW1A1AA London", "SW1A1AA"},
      {"M1 1AE", "M1 1AE"},             // A9
      {"M11AE", "M11AE"},
      {"B33 8TH", "B33 8TH"},           // A99
      {"W1A 0AX", "W1A 0AX"},           // A9A
      {"CR2 6XH", "CR2 6XH"},           // AA9
      {"CR26XH", "CR26XH"},
      {"DN55 1PT", "DN55 1PT"},         // AA99
      {"GIR 0AA", "GIR 0AA"},
      {"GIR0AA", ""},                   // after two letters the compact form needs a digit
      {"GIR 1AA", ""},
      {"SW1A  1AA", ""},
      {"SW1A\t1AA", ""},
      {"SW1A\n1AA", ""},
      {"sw1a 1aa", ""},
      {"Sw1A 1AA", ""},
      {"SWA1A 1AA", ""},                // an outward code of five
      {"SW1A 1A", ""},
      {"SW1A 1AAB", ""},
      {"SW1A", ""},
      {"12345 London", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(postcode_al_principio(c.texto), c.esperado) << c.texto;
}

}  // namespace
}  // namespace motor
