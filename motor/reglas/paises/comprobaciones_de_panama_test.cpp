#include "motor/reglas/paises/comprobaciones_de_panama.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "motor/texto/pruebas_de_caracteres.h"

namespace motor::paises {
namespace {

TEST(CedulaPanamena, FormasEscritas) {
  struct Caso {
    const char* candidato;
    uint8_t tipo;
  };
  const Caso casos[] = {
      {"8-123-4567", kCedulaSimple},   {"8-123-456", kCedulaSimple},    {"13-1-1", kCedulaSimple},
      {"1-1234-123456", kCedulaSimple}, {"12-05-1990", kCedulaSimple},  {"08-123-456", kNoEsCedula},
      {"14-1-1", kNoEsCedula},          {"0-1-1", kNoEsCedula},         {"8-12345-1", kNoEsCedula},
      {"8-123-1234567", kNoEsCedula},   {"8-123", kNoEsCedula},         {"8-1-2-3", kNoEsCedula},
      {"8--123", kNoEsCedula},          {"8-1a-1", kNoEsCedula},        {"8PI-12-345", kCedulaConLetras},
      {"3AV-1-1", kCedulaConLetras},    {"10SB-1-1", kCedulaConLetras}, {"8XY-1-1", kNoEsCedula},
      {"8P-1-1", kNoEsCedula},          {"E-8-123", kCedulaConLetras},  {"N-19-2044", kCedulaConLetras},
      {"PE-9-1234", kCedulaConLetras},  {"EE-1-1", kCedulaConLetras},   {"X-1-1", kNoEsCedula},
      {"99999999999999999999-1-1", kNoEsCedula},                        {"", kNoEsCedula},
      // Sixteen bytes at the most and five at the least; any other hyphen ends the reading.
      {"13PI-1234-123456", kCedulaConLetras}, {"13PI-1234-1234567", kNoEsCedula}, {"1-1-1", kCedulaSimple},
      {"-1-1", kNoEsCedula},                  {"-8-123-456", kNoEsCedula},        {"8-123-456-", kNoEsCedula},
      {"E-1-12-3", kNoEsCedula},              {"8-123-45\xC2\xB2", kNoEsCedula},
  };
  for (const Caso& c : casos) EXPECT_EQ(leer_cedula_panamena(c.candidato), c.tipo) << c.candidato;
}

TEST(CeldaDeCedula, ColumnaFechaYTabuladores) {
  const std::string linea = "Ana Ruiz\t8-123-4567\t12-05-1990\t12-05-2100\tx";
  EXPECT_TRUE(celda_de_cedula(1, linea));
  EXPECT_FALSE(celda_de_cedula(0, linea));
  EXPECT_FALSE(celda_de_cedula(2, linea));  // a date
  EXPECT_TRUE(celda_de_cedula(3, linea));   // the year is past 2099
  EXPECT_FALSE(celda_de_cedula(4, linea));
  EXPECT_FALSE(celda_de_cedula(9, linea));
  EXPECT_TRUE(celda_de_cedula(0, "  8PI-12-345 \ta\tb\tc"));
  // Only two tabs: no cell of the line counts.
  EXPECT_FALSE(celda_de_cedula(1, "Ana\t8-123-4567\tx"));
}

std::string fila(const std::string& nombre, const std::string& cedula) { return nombre + "\t" + cedula + "\tPanamá\t1\n"; }

// A nearby cell of the cédula's shape whose parts also read as a day, a month and a year is
// left out of the column, whatever the leading zeros; letters or a part out of range keep it.
TEST(ColumnaDeCedulas, LasFechasQuedanFueraDeLaColumna) {
  const struct {
    const char* celda;
    bool en_la_columna;
  } casos[] = {
      {"12-05-1990", false}, {"8-12-01999", false}, {"8-012-1900", false}, {"13-1-2099", false},
      {"8-13-1990", true},   {"8-0-1999", true},    {"8-12-1899", true},   {"8-12-2100", true},
      {"8-12-20000", true},  {"E-05-1990", true},   {"8PI-05-1990", true}, {"8-5-199", true},
  };
  for (const auto& c : casos) {
    const std::string propia = "8-1-1\ta\tb\tc";
    const std::string t = propia + "\n" + c.celda + "\ta\tb\tc\n8-3-3\ta\tb\tc\n8-4-4\ta\tb\tc\n";
    const size_t linea = propia.size() + 1;
    const std::pair<size_t, size_t> de_la_celda{linea, linea + std::string(c.celda).size() + 6};
    const auto r = columna_de_cedulas(t, 0, 5);
    ASSERT_TRUE(r.has_value()) << c.celda;
    EXPECT_EQ(std::count(r->lineas.begin(), r->lineas.end(), de_la_celda) == 1, c.en_la_columna) << c.celda;
    EXPECT_EQ(celda_de_cedula(0, std::string(c.celda) + "\ta\tb\tc"), c.en_la_columna) << c.celda;
  }
}

TEST(ColumnaDeCedulas, HacenFaltaDosLineasMas) {
  const std::string cabecera = "Nombre\tCédula\tCiudad\tN\n";
  const std::string dos = cabecera + fila("Ana", "8-123-4567") + fila("Luis", "4-77-901");
  const size_t c = dos.find("4-77-901");
  EXPECT_FALSE(columna_de_cedulas(dos, c, c + 8).has_value());

  const std::string tres = dos + "Eva\tE-8-123\tColón\t2\r\n" + "Total\t\t\t3\n";
  const auto r = columna_de_cedulas(tres, c, c + 8);
  ASSERT_TRUE(r.has_value());
  EXPECT_EQ(r->columna, 1u);
  ASSERT_EQ(r->lineas.size(), 2u);
  // Above first, then below, the carriage return left out.
  EXPECT_EQ(tres.substr(r->lineas[0].first, r->lineas[0].second - r->lineas[0].first), "Ana\t8-123-4567\tPanamá\t1");
  EXPECT_EQ(tres.substr(r->lineas[1].first, r->lineas[1].second - r->lineas[1].first), "Eva\tE-8-123\tColón\t2");
}

TEST(ColumnaDeCedulas, LaCeldaPropiaDebeSerCedula) {
  std::string t = fila("Ana", "8-123-4567") + fila("Luis", "12-05-1990") + fila("Eva", "4-77-901");
  const size_t c = t.find("12-05-1990");
  EXPECT_FALSE(columna_de_cedulas(t, c, c + 10).has_value());
}

TEST(ColumnaDeCedulas, SoloOchoLineasACadaLado) {
  std::string t = fila("Ana", "8-1-1");
  for (int i = 0; i < 8; ++i) t += "relleno\n";
  const size_t c = t.size() + 5;
  t += fila("Luis", "8-2-2");
  for (int i = 0; i < 8; ++i) t += "relleno\n";
  t += fila("Eva", "8-3-3");
  EXPECT_FALSE(columna_de_cedulas(t, c, c + 5).has_value());
  // One line closer on each side is within reach.
  std::string u = fila("Ana", "8-1-1");
  for (int i = 0; i < 7; ++i) u += "relleno\n";
  const size_t d = u.size() + 5;
  u += fila("Luis", "8-2-2");
  for (int i = 0; i < 7; ++i) u += "relleno\n";
  u += fila("Eva", "8-3-3");
  EXPECT_TRUE(columna_de_cedulas(u, d, d + 5).has_value());
}

// The candidate's own cell is read from its edges: blanks around it are trimmed away, any
// other byte in the cell (or a cell too long for a cédula) rules the column out.
TEST(ColumnaDeCedulas, BordesDeLaCeldaPropia) {
  struct Caso {
    const char* celda;
    size_t desde;  // where the candidate starts inside the cell
    bool columna;
  };
  const Caso casos[] = {
      {"8-2-2", 0, true},           {"  8-2-2 \r", 2, true},     {"\xC2\xA0" "8-2-2\xC2\xA0", 2, true},
      {"x 8-2-2", 2, false},        {"8-2-2 x", 0, false},        {"8-2-2 9", 0, false},
      {"8 8-2-2", 2, false},        {"(8-2-2)", 1, false},        {"8-2-2/", 0, false},
      {"8-1234-123456", 0, true},   {"13PI-1234-123456", 0, true}, {"113PI-1234-123456", 1, false},
      {"\xC3\xA9 8-2-2", 3, false}, {"8-2-2", 2, true},
  };
  for (const Caso& c : casos) {
    const std::string t = fila("Ana", "8-1-1") + fila("Luis", c.celda) + fila("Eva", "8-3-3");
    const size_t inicio = t.find('\t', t.find("Luis")) + 1 + c.desde;
    const size_t fin = t.find_first_of(" \t\r(", inicio + 1);
    EXPECT_EQ(columna_de_cedulas(t, inicio, fin).has_value(), c.columna) << c.celda;
  }
  // A long line of candidates without tabs holds no column.
  std::string linea;
  for (int i = 0; i < 2000; ++i) linea += "8-1234-567 ";
  const std::string t = fila("Ana", "8-1-1") + linea + "\n" + fila("Eva", "8-3-3");
  const size_t c = t.find("8-1234-567") + 11 * 1000;
  EXPECT_FALSE(columna_de_cedulas(t, c, c + 10).has_value());
}

// The column is counted and each row's cell found from the text's tab index: a candidate in
// any cell of a row (the first, the last, one after empty cells, one padded with blanks, a
// carriage return or no-break spaces) answers its column and the neighbouring rows whose
// cell there holds a cédula, as the run's indexes and the short form both give it.
TEST(ColumnaDeCedulas, ColumnaDesdeElIndiceDeTabuladores) {
  struct Caso {
    std::string antes, celda, despues;  // a row is antes + cédula cell + despues
    size_t columna;
  };
  const std::string largo = [] {
    std::string l;
    for (int i = 0; i < 3000; ++i) l += "8-1-1\t";
    return l;
  }();
  const Caso casos[] = {
      {"", "8-2-2", "\ta\tb\tc", 0},
      {"a\tb\tc\t", "8-2-2", "", 3},
      {"a\tb\tc\t", "8-2-2", "\r", 3},
      {"a\t", "  8-2-2  ", "\tb\tc", 1},
      {"a\t", "\xC2\xA0" "8-2-2\xC2\xA0", "\tb\tc", 1},
      {"\t\t", "8-2-2", "\tx", 2},
      {largo, "8-2-2", "\t" + largo, 3000},
  };
  for (const Caso& c : casos) {
    std::vector<std::string> filas;
    for (const char* cedula : {"8-1-1", c.celda.c_str(), "8-3-3"}) filas.push_back(c.antes + cedula + c.despues);
    const std::string t = filas[0] + "\n" + filas[1] + "\n" + filas[2] + "\n";
    const size_t linea = filas[0].size() + 1;
    const size_t inicio = t.find("8-2-2", linea), fin = inicio + 5;
    const size_t sin_retorno = c.despues == "\r" ? 1 : 0;
    const std::pair<size_t, size_t> arriba{0, filas[0].size() - sin_retorno};
    const size_t abajo = linea + filas[1].size() + 1;
    const std::pair<size_t, size_t> debajo{abajo, abajo + filas[2].size() - sin_retorno};
    const SaltosDeLinea lineas(t), tabuladores(t, '\t');
    for (const auto& r : {columna_de_cedulas(t, inicio, fin, lineas, tabuladores), columna_de_cedulas(t, inicio, fin)}) {
      ASSERT_TRUE(r.has_value()) << c.columna;
      EXPECT_EQ(r->columna, c.columna);
      EXPECT_EQ(r->lineas, (std::vector<std::pair<size_t, size_t>>{arriba, debajo})) << c.columna;
      // The tabs before each line's ends, as counting them in the text gives them.
      const auto tabs_antes = [&](size_t p) { return static_cast<size_t>(std::count(t.begin(), t.begin() + p, '\t')); };
      EXPECT_EQ(r->tabuladores, (std::vector<std::pair<size_t, size_t>>{{tabs_antes(arriba.first), tabs_antes(arriba.second)},
                                                                        {tabs_antes(debajo.first), tabs_antes(debajo.second)}}))
          << c.columna;
    }
    // The same rows with a date in that cell above and below hold no column.
    const std::string fechas =
        c.antes + "12-05-1990" + c.despues + "\n" + filas[1] + "\n" + c.antes + "12-05-1991" + c.despues + "\n";
    const size_t otro = fechas.find("8-2-2");
    EXPECT_FALSE(columna_de_cedulas(fechas, otro, otro + 5, SaltosDeLinea(fechas), SaltosDeLinea(fechas, '\t')))
        << c.columna;
  }
}

// The nearby lines of a candidate on the text's first line or on a last line without a
// line feed: nothing is read before the text's start or past its end.
TEST(ColumnaDeCedulas, EnLosBordesDelTexto) {
  const std::string t = "8-1-1\tb\tc\td\n8-2-2\tb\tc\td\r\n8-3-3\tb\tc\td";
  using Lineas = std::vector<std::pair<size_t, size_t>>;
  struct Caso {
    std::string_view cedula;
    Lineas lineas;
    std::vector<std::pair<size_t, size_t>> tabuladores;
  };
  const Caso casos[] = {
      {"8-1-1", Lineas{{12, 23}, {25, 36}}, {{3, 6}, {6, 9}}},
      {"8-3-3", Lineas{{12, 23}, {0, 11}}, {{3, 6}, {0, 3}}},
  };
  for (const Caso& c : casos) {
    const size_t inicio = t.find(c.cedula);
    std::vector<uint8_t> vistas;
    const auto r = columna_de_cedulas(t, inicio, inicio + c.cedula.size(), SaltosDeLinea(t), SaltosDeLinea(t, '\t'), vistas);
    ASSERT_TRUE(r.has_value()) << c.cedula;
    EXPECT_EQ(r->lineas, c.lineas) << c.cedula;
    EXPECT_EQ(r->tabuladores, c.tabuladores) << c.cedula;
  }
}

// A caller that keeps the cells' answers between its questions, and the lines' tab counts,
// gets the same columns as one that reads every cell afresh, whatever row asks first: the
// cédulas stand in different columns on different lines, some lines have too few tabs, some
// end in a carriage return, some cells hold dates, and one candidate range runs over a line
// feed.
TEST(ColumnaDeCedulas, LasCeldasRecordadasNoCambianLaColumna) {
  const std::string textos[] = {
      "8-1-1\tAna\tb\tc\n8-2-2\tLuz\tb\tc\r\n12-05-1990\tx\tb\tc\n8-3-3\tPaz\tb\tc\n8-4-4\tb\tc\n"
      "a\t8-5-5\tb\tc\n8-6-6\t8-7-7\tb\tc\r\n8-8-8\t8-9-9\t8-1-2\tc\n",
      "x\ty\tz\t8-1-1\n\t\t\t8-2-2\r\nx\ty\tz\t 8-3-3 \nx\ty\tz\t12-05-1991\n\n8-4-4\t\t\t8-5-5\n"
      "x\ty\tz\t8-6-6\nx\ty\n8-7-7\ty\tz\t8-8-8\n",
      // The last line has no line feed, and ends in a carriage return.
      "a\tb\tc\t8-1-1\na\tb\tc\t8-2-2\r\n\ta\tb\tc\t8-3-3\na\tb\tc\t8-4-4\r",
      // A column longer than the reach above and below, broken by dates, short lines, an
      // empty line, a carriage return and a cédula in another column; the text ends after a
      // line feed.
      "Ana\t8-1-1\tb\tc\nLuz\t8-1-2\tb\tc\nPaz\t8-1-3\tb\tc\nSol\t12-05-1990\tb\tc\nEva\t8-1-5\tb\tc\r\n"
      "Ana\t8-1-6\tb\tc\nx\ty\n\nLuz\t8-1-9\tb\tc\nPaz\t8-2-1\tb\tc\nSol\t8-2-2\tb\tc\n8-2-3\ta\tb\tc\n"
      "Eva\t8-2-4\tb\tc\nAna\t8-2-5\tb\tc\nLuz\tPE-2-6\tb\tc\nPaz\t8-2-7\tb\tc\nSol\t8-2-8\tb\tc\n"
      "Eva\t8-2-9\tb\tc\nAna\t8-3-1\tb\tc\nLuz\t8-3-2\tb\tc\nPaz\t8-3-3\tb\tc\nSol\t8-3-4\tb\tc\n"
      "Eva\t8-3-5\tb\tc\nAna\t01-02-2003\tb\tc\nLuz\t8-3-7\tb\tc\nPaz\t8-3-8\tb\tc\n",
      // Rows on the line after a row of the column whose own cell holds more than the
      // cédula: in the column, whose cell the row above read, and in another column, whose
      // cell no row read.
      "Ana\t8-2-1\tb\tc\nLuz\t8-2-2\tb\tc\nPaz\t8-2-3\tb\tc\nSol\t8-2-4 x\tb\tc\nEva\t8-2-5\tb\tc\n"
      "Ana\tb\t8-2-6 y\tc\nLuz\t8-3-3\tb\tc\nPaz\t8-3-4\tb\tc\n",
  };
  for (const std::string& t : textos) {
    const SaltosDeLinea lineas(t), tabuladores(t, '\t');
    std::vector<std::pair<size_t, size_t>> candidatos;
    for (size_t a = 0; a < t.size();) {
      const size_t b = std::min(t.find_first_of(" \t\r\n", a), t.size());
      if (b > a) candidatos.emplace_back(a, b);
      a = b + 1;
    }
    candidatos.emplace_back(t.find("8-2-2"), t.find("8-3-3") + 5);
    std::vector<uint8_t> vistas, vistas_con_cuentas, vistas_del_registro;
    std::vector<size_t> tabs_por_linea, tabs_del_registro;
    // One record for the questions about words of a cédula's shape, as the rule asks them,
    // made from the row before when that row stood on the line above.
    ColumnaDeCedulas registro;
    for (const bool al_reves : {false, true})
      for (size_t n = 0; n < candidatos.size(); ++n) {
        const auto [inicio, fin] = candidatos[al_reves ? candidatos.size() - 1 - n : n];
        const std::optional<ColumnaDeCedulas> fresca = columna_de_cedulas(t, inicio, fin, lineas, tabuladores);
        const std::string caso = t.substr(inicio, fin - inicio);
        const bool con_registro = leer_cedula_panamena(caso) != kNoEsCedula;
        const bool en_el_registro =
            con_registro &&
            columna_de_cedulas(t, inicio, fin, lineas, tabuladores, vistas_del_registro, tabs_del_registro, registro);
        // Kept cells alone, kept cells with each line's tabs counted once for the text, and
        // both with the record.
        std::vector<std::optional<ColumnaDeCedulas>> recordadas = {
            columna_de_cedulas(t, inicio, fin, lineas, tabuladores, vistas),
            columna_de_cedulas(t, inicio, fin, lineas, tabuladores, vistas_con_cuentas, tabs_por_linea)};
        if (con_registro) recordadas.push_back(en_el_registro ? std::optional(registro) : std::nullopt);
        for (const std::optional<ColumnaDeCedulas>& recordada : recordadas) {
          ASSERT_EQ(fresca.has_value(), recordada.has_value()) << caso;
          if (!fresca) continue;
          EXPECT_EQ(fresca->columna, recordada->columna) << caso;
          EXPECT_EQ(fresca->lineas, recordada->lineas) << caso;
          EXPECT_EQ(fresca->tabuladores, recordada->tabuladores) << caso;
          EXPECT_EQ(std::pair(fresca->inicio_propio, fresca->fin_propio),
                    std::pair(recordada->inicio_propio, recordada->fin_propio))
              << caso;
          EXPECT_EQ(std::pair(fresca->tabs_al_inicio, fresca->tabs_al_final),
                    std::pair(recordada->tabs_al_inicio, recordada->tabs_al_final))
              << caso;
        }
      }
  }
}

// The cell's words are the runs between Unicode white space, as the shared split gives them.
TEST(TrozosDeLaCelda, LosDeLaDivisionComun) {
  using Trozos = std::vector<std::pair<size_t, size_t>>;
  const std::string celdas[] = {
      "Ana Ruiz",
      "  Ana   Ruiz  ",
      "Ana\tRuiz\nP\xC3\xA9rez",
      "Ana\vRuiz\fDiaz\rLuz",
      "Ana\x1CRuiz",                     // a separator byte that is no white space
      "Ana\xC2\xA0Ruiz",                 // no-break space
      "Ana\xE2\x80\x83Ruiz\xE3\x80\x80Luz",  // em space, ideographic space
      "Jos\xC3\xA9\xE2\x80\x8B" "Mar\xC3\xAD" "a",  // a zero-width space is none
      "\xE2\x80\x83",
      " ",
      "",
      "\xC3",                             // a broken sequence is a character of its own
  };
  for (const std::string& celda : celdas) {
    Trozos comun, propia;
    por_trozos_sin_blancos(celda, [&](size_t a, size_t b) { comun.emplace_back(a, b); });
    por_trozos_de_la_celda(celda, [&](size_t a, size_t b) { propia.emplace_back(a, b); });
    EXPECT_EQ(propia, comun) << celda;
  }
  Trozos dos;
  por_trozos_de_la_celda("  Ana \xC2\xA0Ruiz", [&](size_t a, size_t b) { dos.emplace_back(a, b); });
  EXPECT_EQ(dos, (Trozos{{2, 5}, {8, 12}}));
}

TEST(NombreEnCelda, NombresYRechazos) {
  EXPECT_TRUE(parece_nombre_de_persona("María José Pérez"));
  EXPECT_FALSE(parece_nombre_de_persona("Luis, Pérez"));  // a comma is not a name letter
  EXPECT_TRUE(parece_nombre_de_persona("Luis A. Batista"));
  EXPECT_TRUE(parece_nombre_de_persona("Jorge O\u2019Neill"));
  EXPECT_TRUE(parece_nombre_de_persona("Garcia"));
  EXPECT_FALSE(parece_nombre_de_persona("Ana Lucía Pérez de León"));  // five words
  EXPECT_FALSE(parece_nombre_de_persona("A Pérez"));                  // one-letter first word
  EXPECT_FALSE(parece_nombre_de_persona("Luis Pérez2"));
  EXPECT_FALSE(parece_nombre_de_persona("Ventas Totales"));  // first word in neither table
  EXPECT_FALSE(parece_nombre_de_persona("Luis pérez"));
  EXPECT_FALSE(parece_nombre_de_persona(""));
}

// An ASCII cell is read in one walk, any other one decoded: a no-break space after the cell
// sends it down the decoded reading, which must answer the same.
TEST(NombreEnCelda, CeldaAsciiComoLaDescodificada) {
  const struct {
    std::string celda;
    bool nombre;
  } casos[] = {
      {"Ana Ruiz", true},
      {"  Ana\tRuiz \r", true},
      {"Ana\vRuiz\f", true},             // every ASCII blank parts words
      {"Ana_Ruiz", false},
      {"Luis A. Batista", true},
      {"Luis A.. Batista", true},        // trailing dots are dropped
      {"Luis A.B Batista", false},       // a dot inside a word is no name letter
      {"Luis J.R Batista", false},       // nor a capital after one
      {"Luis Batista.", true},           // the last word's dot ends the cell
      {"Luis Ruiz-Diaz O'Neill", true},
      {"Garcia", true},
      {"Garcia.", false},                // the first word is looked up with its dot
      {"Ana Ruiz Diaz Mora Gil", false},  // five words
      {"Ana Ruiz Diaz Mora", true},
      {"Ana Ruiz Diaz mora", false},
      {"A Ruiz", false},                 // one-letter first word
      {"Calle 50", false},
      {"Ana .", false},                  // a word of dots alone
      {"Ana Ruiz5", false},
      {"Ventas Totales", false},
      {"   ", false},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(parece_nombre_de_persona(c.celda), c.nombre) << c.celda;
    EXPECT_EQ(parece_nombre_de_persona(c.celda + "\xC2\xA0"), c.nombre) << c.celda;
  }
}

}  // namespace
}  // namespace motor::paises
