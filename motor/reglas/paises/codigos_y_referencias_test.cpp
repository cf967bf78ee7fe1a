// The two recognisers of the codes-and-references pass that belong to no country: the
// vehicle identification number after its label and the short code after a place label.
#include <gtest/gtest.h>

#include <string>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/reglas/paises/casos_de_las_reglas.h"
#include "motor/reglas/paises/paquete_italiano.h"

namespace motor {
namespace {

std::string codigos(std::string_view texto) {
  static const auto catalogo = nuevo_catalogo_de_reglas();
  const std::vector<TramoDePalabra> palabras = palabras_del_texto(texto);
  std::vector<Tramo> tramos;
  detectar_codigos_y_referencias(texto, palabras, *catalogo, tramos);
  std::vector<Tramo> ajenos;  // the Italian recognisers stay out of these cases
  for (const Tramo& x : tramos)
    if (x.categoria == 226 || x.categoria == 233) ajenos.push_back(x);
  return describir_tramos(texto, ajenos);
}

TEST(CodigosYReferencias, VehicleNumbersAndShortCodes) {
  struct Caso {
    std::string_view texto, esperado;
  } casos[] = {
      {"", ""},
      {"VIN: 1HGCM82633A004352 del coche", "[1HGCM82633A004352]c226/1 "},
      {"Código 1HGCM82633A004352", ""},  // the shape alone is any long code
      {"Habitación 123 y cama A12", "[123]c233/1 [A12]c233/1 "},
      {"Room AB1234, seat ABC12, box A1", "[AB1234]c233/1 "},
      {"Sala 123.4a hoy", "[123.4a]c233/1 "},
      {"Sala 123.4567 hoy", ""},
      {"Sala A12.5 hoy", ""},  // a point and a digit glued after it
      {"Mesa 123 hoy", "[123]c233/1 "},
      {"Pagó 123 euros", ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(codigos(c.texto), c.esperado) << c.texto;
}

}  // namespace
}  // namespace motor
