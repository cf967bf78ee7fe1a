#include "motor/deteccion/valores_a_mano.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"

namespace motor {
namespace {

using Rangos = std::vector<std::pair<uint64_t, uint64_t>>;

Rangos como_pares(const std::vector<RangoDeBytes>& r) {
  Rangos p;
  for (const RangoDeBytes& x : r) p.emplace_back(x.inicio, x.fin);
  return p;
}

Rangos buscar(std::string_view texto, std::string_view valor) {
  return como_pares(buscar_valor_plegado(texto, texto_plegado_con_posiciones(texto), valor));
}

TEST(TapadoAMano, SearchFoldsAndRespectsWords) {
  struct Caso {
    std::string texto, valor;
    Rangos rangos;
  };
  const std::vector<Caso> casos = {
      {"vino jose perez", "JOSÉ Pérez", {{5, 15}}},
      {"vino JOSÉ  PÉREZ ya", "jose perez", {{5, 18}}},        // the text as written, two spaces
      {"Pérez", "perez", {{0, 6}}},
      {"mariana", "ana", {}},                                   // inside a longer word
      {"ana, ana", "ana", {{0, 3}, {5, 8}}},
      {"anas", "ana", {}},
      {"tel+34 600", "+34 600", {{3, 10}}},                     // a sign may follow a letter
      {"Pe\xCC\x81rez", "perez", {{0, 7}}},                     // combining accent in the text
      {"xe\xCC\x81", "e", {}},                                  // a letter just before
      {"", "ana", {}},
      {"ana", "", {}},
  };
  for (const Caso& c : casos) EXPECT_EQ(buscar(c.texto, c.valor), c.rangos) << c.texto << " / " << c.valor;
}

TEST(TapadoAMano, HandSpanTakesOverWhatItOnlyPartlyCovers) {
  // Already covered by one rule span: nothing new.
  std::vector<Tramo> tramos = {{0, 10, 236, 1, 0}};
  std::vector<RangoDeBytes> rangos;
  anadir_tramo_a_mano(tramos, rangos, 2, 8, 0);
  ASSERT_EQ(tramos.size(), 1u);
  EXPECT_EQ(tramos[0].categoria, 236);
  EXPECT_TRUE(rangos.empty());

  // Covered by two touching spans without gap: nothing either.
  tramos = {{0, 5, 236, 1, 0}, {5, 10, 237, 1, 0}};
  anadir_tramo_a_mano(tramos, rangos, 2, 8, 0);
  EXPECT_EQ(tramos.size(), 2u);

  // Partly covered: one hand span over the union, in its place by start.
  tramos = {{0, 2, 238, 1, 0}, {6, 12, 236, 1, 0}, {20, 25, 240, 2, 0}};
  anadir_tramo_a_mano(tramos, rangos, 4, 8, 4);
  ASSERT_EQ(tramos.size(), 3u);
  EXPECT_EQ(tramos[1].inicio, 4u);
  EXPECT_EQ(tramos[1].fin, 12u);
  EXPECT_EQ(tramos[1].categoria, 240);
  EXPECT_EQ(tramos[1].confianza, 2);
  EXPECT_EQ(como_pares(rangos), (Rangos{{4, 12}}));

  // A second hand value over the first one: one span, one range.
  anadir_tramo_a_mano(tramos, rangos, 10, 15, 1);
  ASSERT_EQ(tramos.size(), 3u);
  EXPECT_EQ(tramos[1].inicio, 4u);
  EXPECT_EQ(tramos[1].fin, 15u);
  EXPECT_EQ(tramos[1].categoria, 236);
  EXPECT_EQ(como_pares(rangos), (Rangos{{4, 15}}));
}

TEST(TapadoAMano, CellsOfAColumn) {
  const std::string tabla = "intro\nNombre\tTel\r\nAna\t 600 \r\n\t\nLuis\t601\n";
  EXPECT_EQ(como_pares(celdas_de_la_columna(tabla, 1, 1)), (Rangos{{23, 26}}));
  EXPECT_EQ(como_pares(celdas_de_la_columna(tabla, 1, 0)), (Rangos{{18, 21}}));  // stops at the row starting with a tab
  const std::string otra = "A\tB\nx\t\ny\tz\nq\tw\te\nr\tt\n";
  EXPECT_EQ(como_pares(celdas_de_la_columna(otra, 0, 1)), (Rangos{{9, 10}}));   // empty cell, then a row of another shape
  EXPECT_TRUE(celdas_de_la_columna(otra, 9, 0).empty());
}

TEST(TapadoAMano, AValueCoveredByHandIsCoveredInTheAnalysis) {
  prueba::en_un_hilo_nuevo([] {
    motor_nueva_conversacion(0);
    const std::string valor = "Proyecto Ñandú";
    ASSERT_EQ(motor_anadir_valor_a_mano(prueba::bytes(valor), valor.size(), 6), 0);
    const std::string texto = "Hablamos del proyecto ñandu mañana.";
    const std::optional<std::string> r = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size()));
    ASSERT_TRUE(r.has_value());
    const size_t salida = r->find("\"output\":\"");
    ASSERT_NE(salida, std::string::npos) << *r;
    const std::string resto = r->substr(salida);
    EXPECT_EQ(resto.find("proyecto"), std::string::npos) << *r;
    EXPECT_NE(resto.find("Hablamos del ["), std::string::npos) << *r;
  });
}

}  // namespace
}  // namespace motor
