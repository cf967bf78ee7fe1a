#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/reglas/independientes/reconocedores_independientes.h"
#include "motor/reglas/paises/paquete_espanol.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/plegado.h"

namespace motor {
namespace {

const Perfil& perfil() {
  static const Perfil p = perfil_por_defecto();
  return p;
}

// The spans one whole-text stage pushes for a text, described as "[text]category", over the
// run's word list; with `formas`, the run has the word shapes as the word-list stage makes them.
std::string spans_de(void (*etapa)(PasadaDeLasReglas&), std::string_view texto, uint32_t mascara, bool formas) {
  PasadaDeLasReglas pasada(texto, mascara, perfil(), *perfil().catalogo, false, {}, false, apagadas_de_serie());
  pasada.palabras = palabras_del_texto(texto);
  if (formas) pasada.formas = formas_de_las_palabras(texto, pasada.palabras);
  etapa(pasada);
  std::ostringstream s;
  for (const Tramo& t : pasada.tramos) s << "[" << texto.substr(t.inicio, t.fin - t.inicio) << "]" << int{t.categoria} << " ";
  return s.str();
}

// Mixed codes on a line with slashed dates: each code is judged by the date pieces on its own
// side and by the digits next to it in the piece it sits in, however many codes share the
// line or the piece.
TEST(FormasDeCodigoEnLaLinea, SeveralCodesOnOneLineOrInOnePiece) {
  const std::string id = std::to_string(int{categoria::kIdentificador});
  struct Caso {
    std::string_view texto;
    std::vector<std::string_view> codigos;
  } casos[] = {
      {"x01/02/2003,AB12CD34EF,AB12CD34EF", {"AB12CD34EF"}},
      {"AB12CD34EF,AB12CD34EF,01/02/2003", {"AB12CD34EF"}},
      {"AB12CD34EF AB12CD34EF 01/02/2003", {"AB12CD34EF", "AB12CD34EF"}},
      {"AB12CD34EF 01/02/2003 AB12CD34EF", {"AB12CD34EF", "AB12CD34EF"}},
      {"AB12CD34EF,AB12CD34EF AB12CD34EF", {}},
      {"01/02/2003\nAB12CD34EF AB12CD34EF\n1/2/2003,ZZ12CD34EF", {"ZZ12CD34EF"}},
  };
  for (const Caso& c : casos) {
    std::string esperado;
    for (const std::string_view codigo : c.codigos) esperado.append("[").append(codigo).append("]").append(id).append(" ");
    EXPECT_EQ(spans_de(numeros_rotulados_y_formas_de_codigo, c.texto, 0, false), esperado) << c.texto;
  }
}

// The stages that skip words by their shapes answer as they do when the run has no shapes and
// every word is read: labelled references, short codes, Spanish references, health cards,
// plates and vehicle numbers.
TEST(FormasDePalabras, StagesAnswerTheSameWithTheWordShapes) {
  const std::string_view textos[] = {
      "Referencia: AB-2024-0001 y el pedido 12345.",
      "INV:20240001 enviado",
      "Código: AB 12 34 y código ab12, ref x9 99",
      "Tarjeta sanitaria ABCD0123456789 del titular, CIP: BBBB 1 850101 1234",
      "Código seguro de verificación ABCDEFGH12345678",
      "Matrícula 1234 BCD, ciclomotor C1234BCD, matrícula M-1234-BCD y matrícula antigua MA 1234 AB",
      "Número de bastidor WVWZZZ1JZ3W386752 del vehículo",
      "Passport No. AB1234, passport number X12345678 and passport 1234567890",
      "EORI number DE123456789 and customs EORI ES12345678Z for the shipment",
      "Dirección: calle Mayor 1, 28013 Madrid; teléfono 612 345 678",
  };
  for (const std::string_view t : textos) {
    for (const auto etapa : {buscar_referencias_rotuladas, buscar_en_el_paquete_espanol}) {
      const std::string sin = spans_de(etapa, t, kPaqueteEspanol, false);
      EXPECT_EQ(spans_de(etapa, t, kPaqueteEspanol, true), sin) << t;
    }
  }
  // Some of them do find something, so the comparison is not between two empty answers.
  EXPECT_NE(spans_de(buscar_referencias_rotuladas, textos[0], kPaqueteEspanol, true), "");
  EXPECT_NE(spans_de(buscar_en_el_paquete_espanol, textos[5], kPaqueteEspanol, true), "");
  EXPECT_NE(spans_de(buscar_en_el_paquete_espanol, textos[6], kPaqueteEspanol, true), "");
}

}  // namespace
}  // namespace motor
