#include "motor/reglas/personas/nombres_y_documentos.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/memorias_de_la_llamada.h"

namespace motor {
namespace {

std::string describir(std::string_view texto, const std::vector<Tramo>& ts) {
  std::ostringstream s;
  for (const Tramo& t : ts) s << int{t.categoria} << "'" << texto.substr(t.inicio, t.fin - t.inicio) << "' ";
  return s.str();
}

constexpr std::string_view kInforme =
    "Informe de alta\n"
    "Paciente: Ana López y Luis Gómez\n"
    "Titular: Talleres Pérez S.L. en representación de Querida Ana\n"
    "Fecha: 3 de mayo\n"
    "Paciente: <b>Mario Rossi</b> | Via Roma 3\n";

// The values of labelled lines go through the assembler by the class of their label.
TEST(ReconocerNombresYDocumentos, LosValoresRotuladosPasanPorElMontaje) {
  CatalogoDeReglas catalogo;
  catalogo_de_reglas(catalogo);
  MemoriasDeLaLlamada memorias;
  std::vector<Tramo> tramos;
  RangosDeNombres rangos;
  const ConjuntoDeRangos vistos = reconocer_nombres_y_documentos(kInforme, catalogo, tramos, rangos, &memorias);
  EXPECT_EQ(describir(kInforme, tramos),
            "236'Ana López' 236'Luis Gómez' 234'Talleres Pérez S.L.' 236'Querida Ana' 236'Mario Rossi' ");
  EXPECT_EQ(vistos.size(), 5u);
}

// Through the entry point: the review of the name stage drops "Querida Ana" (a greeting
// word first; "Ana" alone is then covered again as a part of "Ana López"), the other
// names are covered, and the Italian pass covers the street.
TEST(ReconocerNombresYDocumentos, MotorTaparCubreLosNombresRevisados) {
  prueba::en_un_hilo_nuevo([&] {
    const std::string json =
        prueba::tomar(motor_tapar(prueba::bytes(kInforme), kInforme.size())).value_or("<null>");
    const std::string salida =
        "Informe de alta\\n"
        "Paciente: [PERSON_1] y [PERSON_2]\\n"
        "Titular: [PENDING_1] en representación de Querida [PERSON_1]\\n"
        "Fecha: 3 de mayo\\n"
        "Paciente: <b>[PERSON_3]</b> | [ADDRESS_1]\\n";
    EXPECT_TRUE(json.ends_with(",\"output\":\"" + salida + "\"}")) << json;
  });
}

}  // namespace
}  // namespace motor
