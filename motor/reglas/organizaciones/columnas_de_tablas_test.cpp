// The table column pass over small tab-separated tables: spreading a column's category,
// telephone columns under their label, code columns of one digit shape, person-name
// columns and the removal of person spans from columns of other names.
#include "motor/reglas/organizaciones/columnas_de_tablas.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"

namespace motor {
namespace {

using ::testing::EndsWith;

// The columns of a text whose first line is the header row and whose cells are split by
// tabs, as the layout name pass hands them over.
std::vector<ColumnaDeTabla> columnas_de(const std::string& texto) {
  std::vector<ColumnaDeTabla> columnas;
  size_t linea = 0;
  for (size_t inicio = 0; inicio < texto.size(); ++linea) {
    size_t fin = texto.find('\n', inicio);
    if (fin == std::string::npos) fin = texto.size();
    size_t celda = inicio;
    for (size_t k = 0; celda <= fin; ++k) {
      size_t tab = texto.find('\t', celda);
      if (tab == std::string::npos || tab > fin) tab = fin;
      if (columnas.size() <= k) columnas.emplace_back();
      if (linea == 0) {
        columnas[k].cabecera_inicio = celda;
        columnas[k].cabecera_fin = tab;
      } else {
        columnas[k].celdas.push_back({celda, tab});
      }
      celda = tab + 1;
    }
    inicio = fin + 1;
  }
  return columnas;
}

// A span of `categoria` over each occurrence of each text.
void cubrir(const std::string& texto, std::vector<Tramo>& tramos, std::initializer_list<const char*> valores,
            uint8_t categoria, uint8_t confianza = 1) {
  for (const char* v : valores) {
    const std::string_view w(v);
    for (size_t k = texto.find(w); k != std::string::npos; k = texto.find(w, k + w.size()))
      tramos.push_back({k, k + w.size(), categoria, confianza, 0});
  }
}

// The spans the pass made, as "category:'text'/confianza", in order; `quedan` gets how many
// of the given spans are left.
std::string repasar(const std::string& texto, std::vector<Tramo> tramos, size_t* quedan = nullptr) {
  static const auto catalogo = nuevo_catalogo_de_reglas();
  constexpr uint8_t kDado = 9;  // the given spans carry a flag the pass never writes
  for (Tramo& t : tramos) t.marca = kDado;
  repasar_columnas_de_tablas(texto, catalogo->rotulos_de_telefono, columnas_de(texto), tramos);
  std::string r;
  size_t dados = 0;
  for (const Tramo& t : tramos) {
    if (t.marca == kDado) {
      ++dados;
      continue;
    }
    r += std::to_string(t.categoria) + ":'" + texto.substr(t.inicio, t.fin - t.inicio) + "'/" +
         std::to_string(t.confianza) + " ";
  }
  if (quedan != nullptr) *quedan = dados;
  return r;
}

TEST(ColumnasDeTablas, ExtiendeLaCategoriaDeLaColumna) {
  const std::string t =
      "Nombre\tContacto\nAna\t600 111 222\nLuis\t600 333 444\nEva\t600 555 666\nRaúl\t(91) 123 45 67\nPia\t+34 93 765 43 21\n";
  std::vector<Tramo> tres;
  cubrir(t, tres, {"600 111 222", "600 333 444", "600 555 666"}, categoria::kTelefono);
  EXPECT_EQ(repasar(t, tres), "240:'(91) 123 45 67'/1 240:'+34 93 765 43 21'/1 ");

  std::vector<Tramo> dos;  // two covered values are too few
  cubrir(t, dos, {"600 111 222", "600 333 444"}, categoria::kTelefono);
  EXPECT_EQ(repasar(t, dos), "");

  // A low span of the column's class is written again, sure, even with no candidate.
  std::vector<Tramo> bajos;
  cubrir(t, bajos, {"600 111 222", "600 333 444", "600 555 666", "(91) 123 45 67"}, categoria::kTelefono);
  cubrir(t, bajos, {"+34 93 765 43 21"}, categoria::kTelefono, 0);
  EXPECT_EQ(repasar(t, bajos), "240:'+34 93 765 43 21'/1 ");
}

TEST(ColumnasDeTablas, CategoriasMezcladasDanElIdentificadorGeneral) {
  const std::string t =
      "Cliente\tCódigo\nA\tAB-123456\nB\tCD-234567\nC\tEF-345678\nD\tGH-456789\nE\tJK-567890\n";
  std::vector<Tramo> tramos;
  cubrir(t, tramos, {"AB-123456", "CD-234567"}, categoria::kNifIva);
  cubrir(t, tramos, {"EF-345678"}, categoria::kPasaporte);
  EXPECT_EQ(repasar(t, tramos), "233:'GH-456789'/1 233:'JK-567890'/1 ");
}

TEST(ColumnasDeTablas, ColumnaBajoUnRotuloDeTelefono) {
  std::string t = "Nombre\tMóvil 2\n";
  for (int k = 0; k < 8; ++k) t += "N\t61" + std::to_string(k) + " 000 00" + std::to_string(k) + "\n";
  const std::string hallado = repasar(t, {});
  EXPECT_EQ(hallado,
            "240:'610 000 000'/1 240:'611 000 001'/1 240:'612 000 002'/1 240:'613 000 003'/1 "
            "240:'614 000 004'/1 240:'615 000 005'/1 240:'616 000 006'/1 240:'617 000 007'/1 ");
  // Dates and amounts are never telephones: two of eight break the 80 %.
  std::string fechas = "Nombre\tTeléfono\n";
  for (int k = 0; k < 6; ++k) fechas += "N\t61" + std::to_string(k) + " 000 000\n";
  fechas += "N\t2024-01-15\nN\t1234567,89\n";
  EXPECT_EQ(repasar(fechas, {}), "");
}

TEST(ColumnasDeTablas, ColumnasDeCodigosDeUnaForma) {
  // The first column's identity numbers make 174 the table's main category.
  const std::string valores[] = {"123-4567", "234-5678", "345-6789", "456-7890", "567-8901", "678-9012"};
  std::string t = "Cédula\tSeguro\n";
  for (int k = 0; k < 6; ++k) t += "8-10" + std::to_string(k) + "-2020\t" + valores[k] + "\n";
  std::vector<Tramo> cedulas, otras;
  for (int k = 0; k < 6; ++k) {
    const std::string c = "8-10" + std::to_string(k) + "-2020";
    const size_t p = t.find(c);
    cedulas.push_back({p, p + c.size(), categoria::kPaCedula, 1, 0});
    otras.push_back({p, p + c.size(), categoria::kNifIva, 1, 0});
  }
  EXPECT_EQ(repasar(t, cedulas),
            "177:'123-4567'/1 177:'234-5678'/1 177:'345-6789'/1 177:'456-7890'/1 177:'567-8901'/1 177:'678-9012'/1 ");
  EXPECT_EQ(repasar(t, otras),
            "233:'123-4567'/1 233:'234-5678'/1 233:'345-6789'/1 233:'456-7890'/1 233:'567-8901'/1 233:'678-9012'/1 ");
  EXPECT_EQ(repasar(t, {}), "");  // no main category

  // Repeated digits are not collected: five left is still enough, four are not.
  std::string repetidos = t;
  repetidos.replace(repetidos.find("678-9012"), 8, "111-1111");
  EXPECT_EQ(repasar(repetidos, cedulas),
            "177:'123-4567'/1 177:'234-5678'/1 177:'345-6789'/1 177:'456-7890'/1 177:'567-8901'/1 ");
  repetidos.replace(repetidos.find("567-8901"), 8, "222-2222");
  EXPECT_EQ(repasar(repetidos, cedulas), "");
  // A first value of repeated digits gives the column no form: the next one does.
  std::string primero_repetido = t;
  primero_repetido.replace(primero_repetido.find("123-4567"), 8, "333-3333");
  EXPECT_EQ(repasar(primero_repetido, cedulas),
            "177:'234-5678'/1 177:'345-6789'/1 177:'456-7890'/1 177:'567-8901'/1 177:'678-9012'/1 ");
}

// "X<k>-123456": the identifiers of a table's first column.
std::string documento(size_t k) {
  std::string d = "X";
  d += std::to_string(k);
  d += "-123456";
  return d;
}

// A table of six rows with a main category (the identifiers of the first column).
std::string tabla_con_principal(const std::vector<std::string>& columna, const std::vector<std::string>& otra,
                                std::vector<Tramo>& tramos) {
  std::string t = "Documento\tNombre\tEmpresa\n";
  for (size_t k = 0; k < columna.size(); ++k) {
    const std::string d = documento(k);
    tramos.push_back({t.size(), t.size() + d.size(), categoria::kNifIva, 1, 0});
    t += d + "\t" + columna[k] + "\t" + otra[k] + "\n";
  }
  return t;
}

TEST(ColumnasDeTablas, ColumnasDeNombres) {
  const std::vector<std::string> nombres = {"Ana Ruiz", "Luis Gómez", "Carmen Pérez", "Pedro López", "Lucía García", "Zorba Quex"};
  const std::vector<std::string> empresas = {"Acme Widgets", "Globex", "Initech", "Umbrella", "Hooli", "Vandelay"};
  std::vector<Tramo> tramos;
  const std::string t = tabla_con_principal(nombres, empresas, tramos);
  // Alone between other columns, the name column is read only with two person spans in it.
  EXPECT_EQ(repasar(t, tramos), "");
  cubrir(t, tramos, {"Ana Ruiz", "Luis Gómez"}, categoria::kPersona);
  // Five of six known: every short name becomes a person, the two covered exactly excepted.
  EXPECT_EQ(repasar(t, tramos),
            "236:'Carmen Pérez'/1 236:'Pedro López'/1 236:'Lucía García'/1 236:'Zorba Quex'/1 ");

  // Three known of six: only the known ones.
  const std::vector<std::string> pocos = {"Ana Ruiz", "Luis Gómez", "Carmen Pérez", "Zorba Quex", "Ixtla Vorn", "Drav Qulx"};
  std::vector<Tramo> otros;
  const std::string u = tabla_con_principal(pocos, empresas, otros);
  cubrir(u, otros, {"Zorba Quex", "Ixtla Vorn"}, categoria::kPersona);
  EXPECT_EQ(repasar(u, otros), "236:'Ana Ruiz'/1 236:'Luis Gómez'/1 236:'Carmen Pérez'/1 ");
}

TEST(ColumnasDeTablas, UnaColumnaConCifrasEnDosDeCadaDiezSigueSiendoDeNombres) {
  // A value with a digit is no short name: eight in ten without one are still counted and
  // read as names, seven are too few and the column is not read at all.
  const std::vector<std::string> empresas(10, "Globex");
  struct Caso {
    std::vector<std::string> nombres;
    const char* nuevos;
  };
  const Caso casos[] = {
      {{"Ana Ruiz", "Luis Gómez", "Carmen Pérez", "Pedro López", "Lucía García", "Juan Sánchez", "Marta Gil",
        "Pablo Díaz", "Sala 2", "Sala 3"},
       "236:'Carmen Pérez'/1 236:'Pedro López'/1 236:'Lucía García'/1 236:'Juan Sánchez'/1 236:'Marta Gil'/1 "
       "236:'Pablo Díaz'/1 "},
      {{"Ana Ruiz", "Luis Gómez", "Carmen Pérez", "Pedro López", "Lucía García", "Juan Sánchez", "Marta Gil",
        "Sala 4", "Sala 2", "Sala 3"},
       ""},
  };
  for (const Caso& c : casos) {
    std::vector<Tramo> tramos;
    const std::string t = tabla_con_principal(c.nombres, empresas, tramos);
    cubrir(t, tramos, {"Ana Ruiz", "Luis Gómez"}, categoria::kPersona);
    EXPECT_EQ(repasar(t, tramos), c.nuevos) << c.nombres[7];
  }
}

TEST(ColumnasDeTablas, ColumnaDeNombresDePilaDeOtrosIdiomas) {
  const std::vector<std::string> nombres = {"Jean", "Marie", "Hans", "John", "Sophie", "Klaus"};
  const std::vector<std::string> empresas = {"Acme Widgets", "Globex", "Initech", "Umbrella", "Hooli", "Vandelay"};
  std::vector<Tramo> tramos;
  const std::string t = tabla_con_principal(nombres, empresas, tramos);
  cubrir(t, tramos, {"Jean", "Hans"}, categoria::kPersona);
  EXPECT_EQ(repasar(t, tramos), "236:'Marie'/1 236:'John'/1 236:'Sophie'/1 236:'Klaus'/1 ");
}

TEST(ColumnasDeTablas, QuitaPersonasDeColumnasDeOtrosNombres) {
  const std::vector<std::string> nombres = {"Ana", "Luis", "Carmen", "Pedro", "Lucía", "Juan"};
  const std::vector<std::string> apellidos = {"Ruiz", "Gómez", "Pérez", "López", "García", "Sánchez"};
  const std::vector<std::string> empresas = {"Acme Widgets", "Globex", "Initech", "Umbrella", "Hooli", "Vandelay"};
  // Two flagged columns side by side are read without any person span.
  std::string t = "Documento\tNombre\tApellido\tEmpresa\n";
  std::vector<Tramo> tramos;
  for (size_t k = 0; k < 6; ++k) {
    const std::string d = documento(k);
    tramos.push_back({t.size(), t.size() + d.size(), categoria::kNifIva, 1, 0});
    t += d + "\t" + nombres[k] + "\t" + apellidos[k] + "\t" + empresas[k] + "\n";
  }
  // Person spans over a company value, inside one, and one that only overlaps it.
  cubrir(t, tramos, {"Globex", "Widgets"}, categoria::kPersona);
  const size_t solapa = t.find("Hooli");
  tramos.push_back({solapa - 3, solapa + 2, categoria::kPersona, 1, 0});
  size_t quedan = 0;
  const std::string nuevos = repasar(t, tramos, &quedan);
  EXPECT_EQ(nuevos,
            "236:'Ana'/1 236:'Luis'/1 236:'Carmen'/1 236:'Pedro'/1 236:'Lucía'/1 236:'Juan'/1 "
            "236:'Ruiz'/1 236:'Gómez'/1 236:'Pérez'/1 236:'López'/1 236:'García'/1 236:'Sánchez'/1 ");
  EXPECT_EQ(quedan, 7u);  // the six identifiers and the overlapping span

  // Without a person column read in the call, nothing is removed.
  std::vector<Tramo> solo;
  const std::string u = tabla_con_principal(empresas, empresas, solo);
  cubrir(u, solo, {"Globex"}, categoria::kPersona);
  EXPECT_EQ(repasar(u, solo, &quedan), "");
  EXPECT_EQ(quedan, solo.size());
}

TEST(ColumnasDeTablas, UnaTablaLargaHallaLosTramosDeCadaValor) {
  // Many rows, each with a span just before its value: the later values, read after the
  // first searches, still tell the covered ones from the tenth they leave uncovered.
  std::string t = "Nombre\tContacto\n";
  std::vector<Tramo> tramos;
  std::string esperado;
  for (int k = 0; k < 120; ++k) {
    tramos.push_back({t.size(), t.size() + 4, categoria::kPersona, 1, 0});
    const std::string cifras = std::to_string(100 + k);
    t += "N";
    t += cifras;
    t += "\t";
    std::string telefono = "600 ";
    telefono += cifras;
    telefono += " ";
    telefono += cifras;
    if (k % 10 == 7) {
      esperado += "240:'" + telefono + "'/1 ";
    } else {
      tramos.push_back({t.size(), t.size() + telefono.size(), categoria::kTelefono, 1, 0});
    }
    t += telefono + "\n";
  }
  EXPECT_EQ(repasar(t, tramos), esperado);
}

TEST(ColumnasDeTablas, MotorTaparCubreLaColumnaEntera) {
  prueba::en_un_hilo_nuevo([] {
    // Three telephone numbers the recognisers find and two they miss, under a header that
    // names no telephone: the column's kind covers the two.
    const std::string texto =
        "Sede\tContacto\nMadrid\t+34 912 345 678\nSevilla\t+34 954 123 456\nBilbao\t+34 944 567 890\n"
        "Vigo\t986 22 11 0\nBurgos\t947 33 44 5\n";
    const std::string json = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("<null>");
    EXPECT_THAT(json, EndsWith(R"(,"output":"Sede\tContacto\nMadrid\t[PHONE_1]\nSevilla\t[PHONE_2]\nBilbao\t[PHONE_3]\nVigo\t[PHONE_4]\nBurgos\t[PHONE_5]\n"})"));
  });
}

}  // namespace
}  // namespace motor
