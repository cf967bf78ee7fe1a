#include "motor/reglas/personas/lineas_y_celdas.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace motor {
namespace {

std::string celdas(std::string_view texto, char separador) {
  std::ostringstream s;
  for (const RangoDeBytes& c : celdas_de_la_fila(texto, 0, texto.size(), separador))
    s << "[" << texto.substr(c.inicio, c.fin - c.inicio) << "]";
  return s.str();
}

TEST(SeparadorDeLaLinea, ElPrimeroDeLaTablaQueAlcanzaSuMinimo) {
  struct Caso {
    std::string_view linea;
    char caracter;
    uint8_t fuerza;
  } casos[] = {
      {"Ana\tLópez", '\t', 0},       {"Ana | López", '|', 1},  {"| Ana | López |", '|', 0},
      {"Ana; López, Luis", ';', 1},  {"López, Ana", ',', 1},   {"Ana López", 0, 2},
  };
  for (const Caso& c : casos) {
    const SeparadorDeLinea s = separador_de_la_linea(c.linea, 0, c.linea.size());
    EXPECT_EQ(s.fuerza, c.fuerza) << c.linea;
    if (c.fuerza != 2) {
      EXPECT_EQ(s.caracter, c.caracter) << c.linea;
    }
  }
}

TEST(CeldasDeLaFila, CuantasCeldasCuentaComoElCorte) {
  for (std::string_view t : {"|Ana|López|", "||", "|", "", "Ana", "Ana|", "|Ana", " | Ana | | ", "a|b|c", "a,,b"})
    for (char s : {'|', ','})
      EXPECT_EQ(cuantas_celdas(t, 0, t.size(), s), celdas_de_la_fila(t, 0, t.size(), s).size()) << t << " " << s;
}

TEST(CeldasDeLaFila, RecortaYQuitaLasBarrasDeLosBordes) {
  EXPECT_EQ(celdas("|Ana|López|", '|'), "[Ana][López]");
  EXPECT_EQ(celdas("||", '|'), "[]");
  EXPECT_EQ(celdas("Ana,,López", ','), "[Ana][][López]");
  EXPECT_EQ(celdas(" Ana \t  López ", '\t'), "[Ana][López]");
  EXPECT_EQ(celdas("Ana|", '|'), "[Ana]");
}

TEST(CeldasDeLasFilas, SaltaLasFilasSeparadoras) {
  const std::string_view t = "|a|b|\n|---|:-:|\n|-|x|\n| | |";
  const std::vector<RangoDeBytes> filas{{0, 5}, {6, 15}, {16, 21}, {22, 27}};
  const std::vector<CeldasDeFila> c = celdas_de_las_filas(t, filas, '|');
  ASSERT_EQ(c.size(), 3u);  // the row of hyphens and colons goes; '-' beside 'x' and empty cells stay
  EXPECT_EQ(c[1][1].fin - c[1][1].inicio, 1u);
}

TEST(AnchoMasFrecuente, EnEmpateGanaLaFilaMasTemprana) {
  const auto fila = [](size_t n) { return CeldasDeFila(n); };
  EXPECT_EQ(ancho_mas_frecuente({fila(3), fila(2), fila(3), fila(2)}), 3u);
  EXPECT_EQ(ancho_mas_frecuente({fila(2), fila(3), fila(3)}), 3u);
  EXPECT_EQ(ancho_mas_frecuente({}), 0u);
}

TEST(FilasConElAnchoComun, CeroSiElAnchoEsUno) {
  const std::string_view t = "a\tb\nc\td\ne";
  EXPECT_EQ(filas_con_el_ancho_comun(t, {{0, 3}, {4, 7}, {8, 9}}, '\t'), 2u);
  EXPECT_EQ(filas_con_el_ancho_comun(t, {{8, 9}}, '\t'), 0u);
}

std::string segmentos(std::string_view texto, uint64_t inicio = 0) {
  const uint64_t fin = texto.size();
  std::ostringstream s;
  for (const SegmentoDeLinea& g : segmentos_de_la_linea(texto, inicio, fin))
    s << "[" << texto.substr(g.inicio, g.fin - g.inicio) << "]" << g.columna_inicio << "-" << g.columna_fin;
  return s.str();
}

TEST(SegmentosDeLaLinea, DosBlancosSeguidosSeparan) {
  EXPECT_EQ(segmentos("Ana López   Madrid"), "[Ana López]0-9[Madrid]12-18");
  EXPECT_EQ(segmentos("Ana López Madrid"), "[Ana López Madrid]0-16");
  EXPECT_EQ(segmentos("x\n    Ana\tPérez", 6), "[Ana\tPérez]4-13");
  EXPECT_EQ(segmentos("Ñandú \t Río"), "[Ñandú]0-5[Río]8-11");
  // The quick test agrees: two segments only where a gap stands between two pieces.
  for (std::string_view t : {"Ana López   Madrid", "Ana López Madrid", "Ana\tPérez", "  Ana  ", "Ana\u3000\u3000Río"})
    EXPECT_EQ(tiene_hueco_ancho(t, 0, t.size()), segmentos_de_la_linea(t, 0, t.size()).size() >= 2) << t;
}

}  // namespace
}  // namespace motor
