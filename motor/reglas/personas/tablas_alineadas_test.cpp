#include "motor/reglas/personas/tablas_alineadas.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/memorias_de_la_llamada.h"
#include "motor/reglas/idiomas/lineas_y_formas_juridicas.h"

namespace motor {
namespace {

class Alineadas : public ::testing::Test {
 protected:
  CatalogoDeReglas catalogo;
  MemoriasDeLaLlamada memorias;
  void SetUp() override { catalogo_de_reglas(catalogo); }

  std::optional<uint8_t> rotulo(std::string_view linea) {
    const std::optional<RotuloDeLinea> r = leer_rotulo_de_linea(linea, 0, linea.size(), catalogo, &memorias);
    if (!r) return std::nullopt;
    return r->clase;
  }

  // The cells of each column, "|" between columns, with the assembler's spans.
  std::string columnas(std::string_view texto) {
    std::vector<Tramo> tramos;
    RangosDelMontaje rangos;
    std::vector<RegionDeTabla> regiones;
    std::vector<ColumnaDeTabla> cols;
    const LecturaDeMaqueta m{texto, catalogo, &memorias, tramos, rangos, regiones, cols};
    buscar_tablas_alineadas(m, partir_en_lineas(texto));
    std::ostringstream s;
    for (const ColumnaDeTabla& c : cols) {
      s << texto.substr(c.cabecera_inicio, c.cabecera_fin - c.cabecera_inicio) << ":";
      for (const RangoDeBytes& r : c.celdas) s << "[" << texto.substr(r.inicio, r.fin - r.inicio) << "]";
      s << "|";
    }
    for (const Tramo& t : tramos) s << " " << int{t.categoria} << "'" << texto.substr(t.inicio, t.fin - t.inicio) << "'";
    return s.str();
  }
};

TEST_F(Alineadas, LeerRotuloDeLinea) {
  EXPECT_EQ(rotulo("Nombre: Ana Pérez"), std::nullopt);  // a colon
  EXPECT_EQ(rotulo("Cliente     Ana Pérez"), std::optional<uint8_t>(1));
  EXPECT_EQ(rotulo("Cliente     Ana"), std::nullopt);  // one word after the label
  EXPECT_EQ(rotulo("Cliente Ana Pérez"), std::nullopt);  // no wide gap
  EXPECT_EQ(rotulo("Madrid     Ana Pérez"), std::nullopt);  // no label
}

TEST_F(Alineadas, CadaCeldaVaALaColumnaQueMasSolapa) {
  // "Ana Ruiz Gil" runs under both headers and overlaps "Nombre" more; "Madrid" stands under
  // no header and is dropped.
  EXPECT_EQ(columnas("Nombre  Ciudad\nAna Ruiz Gil   Madrid\n"), "Nombre:[Ana Ruiz Gil]| 236'Ana Ruiz Gil'");
  // Equal overlap (columns 4 to 10 under 0-6 and 8-14): the left column.
  EXPECT_EQ(columnas("Nombre  Ciudad\n    Ana Ro   Madrid\n").substr(0, 31), "Nombre:[Ana Ro]|Ciudad:[Madrid]");
  // A number-label line is passed over; a line of labels ends the table and opens the next.
  EXPECT_EQ(columnas("Nombre      Ciudad\nNo.   12\nAna Ruiz    Madrid\n"), "Nombre:[Ana Ruiz]|Ciudad:[Madrid]| 236'Ana Ruiz'");
  EXPECT_EQ(columnas("Nombre      Ciudad\nAna Ruiz    Madrid\nNombre      DNI\nLuis Gil    12345678Z\n"),
            "Nombre:[Ana Ruiz]|Ciudad:[Madrid]|Nombre:[Luis Gil]|DNI:[12345678Z]| 236'Ana Ruiz' 236'Luis Gil'");
  // A segment of more than six words ending in a full stop: prose, no header.
  EXPECT_EQ(columnas("Nombre   esto es una frase larga de siete palabras.   Ciudad\nAna Ruiz    Madrid\n"), "");
}

}  // namespace
}  // namespace motor
