#include "motor/reglas/personas/tablas_delimitadas.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "motor/reglas/idiomas/lineas_y_formas_juridicas.h"

namespace motor {
namespace {

// Each table as its rows' first bytes, "|" between rows, " / " between tables.
std::string tablas(std::string_view texto) {
  std::ostringstream s;
  for (const TablaDelimitada& t : buscar_tablas_delimitadas(texto, partir_en_lineas(texto))) {
    s << (s.tellp() > 0 ? " / " : "") << t.filas.size() << ":";
    for (const RangoDeBytes& f : t.filas) s << texto.substr(f.inicio, 1);
  }
  return s.str();
}

TEST(BuscarTablasDelimitadas, BloquesPuentesYCortesPorAncho) {
  struct Caso {
    std::string_view texto, tablas;
  } casos[] = {
      {"Ana\tLópez\n", ""},
      {"Ana\tLópez\nLuis\tGómez\n", "2:AL"},
      // A header, a blank line, then the rows: one table without the blank line.
      {"N\tC\n\nAna\tx\nLuis\ty\n", "3:NAL"},
      // Two blank lines: the header alone is dropped.
      {"N\tC\n\n\nAna\tx\nLuis\ty\n", "2:AL"},
      // A Markdown header and separator row, a blank line, the rows.
      {"|N|C|\n|-|-|\n\n|A|x|\n", "3:|||"},
      // Rows of 3 cells then rows of 5: two tables.
      {"a\tb\tc\nd\te\tf\ng\th\ti\tj\tk\nl\tm\tn\to\tp\n", "2:ad / 2:gl"},
      // One 3-cell row before 5-cell rows: one table.
      {"a\tb\tc\ng\th\ti\tj\tk\nl\tm\tn\to\tp\n", "3:agl"},
      // Two rows of one width and a third of another: too few rows after them to cut.
      {"a\tb\nc\td\ne\tf\tg\n", "3:ace"},
      // First two rows of two widths, then a run of one width: one table.
      {"a\tb\tc\nd\te\ng\th\ni\tj\n", "4:adgi"},
      // A row with one cell and no tab around it ends a tab block; an indented one stays.
      {"a\tb\nc\td\nsuelta\ne\tf\n", "2:ac"},
      // (widened over its tab, the row agrees with the others, so the widened rows are kept)
      {"a\tb\nc\td\n\tsangrada\ne\tf\n", "4:ac\te"},
      {"Ana, López\nLuis, Gómez\n", "2:AL"},
  };
  for (const Caso& c : casos) EXPECT_EQ(tablas(c.texto), c.tablas) << c.texto;
}

TEST(EsCeldaTipada, CorreoIbanYTelefono) {
  struct Caso {
    std::string_view celda;
    bool tipada;
  } casos[] = {
      {"ana.ruiz@acme.es", true},
      {"@acme.es", false},
      {"ana@acme", false},
      {"ana ruiz@acme.es", false},
      {"ES91 2100 0418 4502 0005 1332", true},
      {"ES91 2100 0418 4502 0005 1333", false},  // one digit changed: mod 97 fails
      {"GB82 WEST 1234 5698 7654 32", true},
      {"+34 600 111 222", true},
      {"600 111 222", true},
      {"2024-03-12", false},
      {"12.03.2024", false},
      {"1234 5678", false},  // 8 digits in two groups, no plus sign
      {"Ana López", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(es_celda_tipada(c.celda), c.tipada) << c.celda;
}

}  // namespace
}  // namespace motor
