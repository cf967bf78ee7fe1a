#include "motor/reglas/personas/lineas_y_celdas.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "motor/reglas/idiomas/lineas_y_formas_juridicas.h"

namespace motor {
namespace {

std::string celdas(std::string_view texto, char separador) {
  std::ostringstream s;
  for (const RangoDeBytes& c : celdas_de_la_fila(texto, 0, texto.size(), separador))
    s << "[" << texto.substr(c.inicio, c.fin - c.inicio) << "]";
  return s.str();
}

// The layout passes cut their lines themselves, empty lines told without a search: the
// spans are those of the language passes' cut, and the trimmed text of each line is shown.
TEST(LineasDeLaMaqueta, LasMismasQueLasDeLosPasesDeIdioma) {
  struct Caso {
    std::string_view texto, lineas;
  } casos[] = {
      {"", "[]"},
      {"\n", "[][]"},
      {"\n\n\nAna\n", "[][][][Ana][]"},
      {"Ana Ruiz", "[Ana Ruiz]"},
      {"  Ana \t\r\n\f Luis\f\n", "[Ana][Luis][]"},
      {" \n\t\n\r\n", "[][][][]"},
      {"\xC2\xA0" "Ana\xE2\x80\xAF\n\xE3\x80\x80\n", "[Ana][][]"},  // wide spaces
      {"\vAna\v\n", "[\vAna\v][]"},                                // a vertical tab stays
      {"\xC3\xA9\n\n\xC3\xA9 \xE2\x80\x83", "[\xC3\xA9][][\xC3\xA9]"},
  };
  for (const Caso& c : casos) {
    const std::vector<TramoDePalabra> nuestras = lineas_de_la_maqueta(c.texto);
    const std::vector<TramoDePalabra> de_idioma = partir_en_lineas(c.texto);
    ASSERT_EQ(nuestras.size(), de_idioma.size()) << c.texto;
    std::string vistas;
    for (size_t k = 0; k < nuestras.size(); ++k) {
      EXPECT_EQ(nuestras[k].inicio, de_idioma[k].inicio) << c.texto << " " << k;
      EXPECT_EQ(nuestras[k].fin, de_idioma[k].fin) << c.texto << " " << k;
      vistas.append("[").append(c.texto.substr(nuestras[k].inicio, nuestras[k].fin - nuestras[k].inicio)).append("]");
    }
    EXPECT_EQ(vistas, c.lineas) << c.texto;
  }
}

// Texts of many lines shorter than the room first made for them, and of lines whose length
// changes on the way, keep every line where the language passes' cut has it.
TEST(LineasDeLaMaqueta, TextosDeMuchasLineasCortasYLargas) {
  std::string largas;
  for (int k = 0; k < 40; ++k) largas += std::string(300, 'a') + "\n";
  std::string cortas;
  for (int k = 0; k < 5000; ++k) cortas += k % 3 == 0 ? "\n" : "Ana\n";
  for (const std::string& texto : {std::string(20000, '\n'), cortas, largas + cortas + largas, cortas + largas + "Luis"}) {
    const std::vector<TramoDePalabra> nuestras = lineas_de_la_maqueta(texto);
    const std::vector<TramoDePalabra> de_idioma = partir_en_lineas(texto);
    ASSERT_EQ(nuestras.size(), de_idioma.size());
    for (size_t k = 0; k < nuestras.size(); ++k) {
      ASSERT_EQ(nuestras[k].inicio, de_idioma[k].inicio) << k;
      ASSERT_EQ(nuestras[k].fin, de_idioma[k].fin) << k;
    }
  }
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
  const CeldasDeLasFilas c = celdas_de_las_filas(t, filas, '|');
  ASSERT_EQ(c.filas.size(), 3u);  // the row of hyphens and colons goes; '-' beside 'x' and empty cells stay
  EXPECT_EQ(c.filas[1][1].fin - c.filas[1][1].inicio, 1u);
  // Each row is a view of its own cells in the one list, the separator row's cells gone from it.
  std::string leidas;
  for (const CeldasDeFila& f : c.filas) {
    for (const RangoDeBytes& r : f) leidas.append("[").append(t.substr(r.inicio, r.fin - r.inicio)).append("]");
    leidas += "/";
  }
  EXPECT_EQ(leidas, "[a][b]/[-][x]/[][]/");
  EXPECT_EQ(c.celdas.size(), 6u);
}

TEST(AnchoMasFrecuente, EnEmpateGanaLaFilaMasTemprana) {
  const std::vector<RangoDeBytes> celdas(3);
  const auto fila = [&](size_t n) { return CeldasDeFila(celdas).first(n); };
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
  for (std::string_view t : {"Ana López   Madrid", "Ana López Madrid", "Ana\tPérez", "  Ana  ", "Ana\u3000\u3000Río",
                             "Ana Lopez Garcia de Madrid", "Ana Lopez Garcia\tde Madrid", "Ana Lopez Garcia \u00A0de Madrid",
                             "Ana Lopez Garcia\u00A0de Madrid", "Ana Lopez Garcia de Madrid \u2003x"})
    EXPECT_EQ(tiene_hueco_ancho(t, 0, t.size()), segmentos_de_la_linea(t, 0, t.size()).size() >= 2) << t;
  // Two blanks at every place of the first blocks of sixteen and of eight and across their
  // ends, lone spaces at the same places, and letters past ASCII before them; a wide blank of
  // each of the bytes that open one (0xC2, 0xE1, 0xE2, 0xE3) beside a tab or a space.
  for (const std::string_view hueco :
       {"  ", " ", "\t ", " \u00A0", "\u3000\u3000", "\u2003", "\t", "\t\t", " \t", "\t\r", "\t\u00A0", "\u00A0\t",
        "\t\u0085", " \u1680", "\u1680", "\u2003\t", "\t\u3000"})
    for (size_t k = 0; k <= 40; ++k)
      for (const std::string_view letra : {"a", "\u00E9"}) {
        std::string t;
        for (size_t n = 0; n < k; ++n) t += letra;
        t += std::string(hueco) + "Ruiz Gil Madrid";
        EXPECT_EQ(tiene_hueco_ancho(t, 0, t.size()), segmentos_de_la_linea(t, 0, t.size()).size() >= 2) << t;
      }
}

}  // namespace
}  // namespace motor
