#include "motor/reglas/personas/pruebas_de_rotulo.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/memorias_de_la_llamada.h"
#include "motor/reglas/personas/nombres_y_documentos.h"

namespace motor {
namespace {

std::string describir(std::string_view texto, const std::vector<Tramo>& ts) {
  std::ostringstream s;
  for (const Tramo& t : ts) s << int{t.categoria} << "'" << texto.substr(t.inicio, t.fin - t.inicio) << "' ";
  return s.str();
}

std::string reconocer(std::string_view texto) {
  CatalogoDeReglas catalogo;
  catalogo_de_reglas(catalogo);
  MemoriasDeLaLlamada memorias;
  std::vector<Tramo> tramos;
  RangosDeNombres rangos;
  reconocer_nombres_y_documentos(texto, catalogo, tramos, rangos, &memorias);
  return describir(texto, tramos);
}

TEST(CabecerasDeCorreo, Sondeo) {
  EXPECT_EQ(reconocer("De: Zuriñe Olabarrieta\nEnviado: lunes, 3 de marzo\nPara: Kepa Arrizabalaga; Gorka Etxebeste\nAsunto: Reunión\n"), "");
}

}  // namespace
}  // namespace motor
