#include "motor/reglas/personas/frases_de_nombre.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/reglas/personas/lineas_y_celdas.h"

namespace motor::montaje {
namespace {

// What `de_la_linea(l, i)` names in every line of the text, one line after another, each
// name followed by '|'.
template <typename DeLaLinea>
std::string nombres_de_las_lineas(std::string_view texto, DeLaLinea&& de_la_linea) {
  CatalogoDeReglas catalogo;
  catalogo_de_reglas(catalogo);
  const std::vector<TramoDePalabra> lineas = lineas_de_la_maqueta(texto);
  const LineasConFrases l{texto, lineas, catalogo};
  std::string r;
  for (size_t i = 0; i < lineas.size(); ++i)
    for (const std::string_view n : de_la_linea(l, i)) r.append(n).append("|");
  return r;
}

// The names of every heading line of the text.
std::string nombres_de_los_encabezados(std::string_view texto) {
  return nombres_de_las_lineas(texto, [](const LineasConFrases& l, size_t i) { return nombres_de_encabezado(l, i); });
}

// A heading names the person after a phrase of any of the three lists that opens it, the
// phrase of one word or of several, folded; a heading that opens with a list's word but not
// with a whole phrase of it names nobody.
TEST(NombresDeEncabezado, TrasUnaFraseDeLasListas) {
  const struct Caso {
    std::string_view texto, nombres;
  } casos[] = {
      {"Carta de recomendaci\u00F3n para Ana Ruiz:", "Ana Ruiz|"},
      {"CARTA PARA Ana Ruiz:", "Ana Ruiz|"},
      {"Notas de la reuni\u00F3n con Luis Gil:", "Luis Gil|"},
      {"Letter of recommendation for John Smith:", "John Smith|"},
      {"Lettre de recommandation pour Marie Dupont:", "Marie Dupont|"},
      {"Carta recomendaci\u00F3n para Ana Ruiz:", ""},
      {"Carta de:", ""},
      {"Ana Ruiz:", ""},
      {"Informe m\u00E9dico de Ana Ruiz:\nCarta para Luis Gil:\nSin frase Eva Sanz:", "Ana Ruiz|Luis Gil|"},
  };
  for (const Caso& c : casos) EXPECT_EQ(nombres_de_los_encabezados(c.texto), c.nombres) << c.texto;
}

// The signatory of each dated line of the text.
std::string firmantes_de_las_lineas(std::string_view texto) {
  return nombres_de_las_lineas(texto, [&](const LineasConFrases& l, size_t i) {
    std::vector<std::string_view> firmante;
    if (const std::optional<RangoDeBytes> f = firmante_de_linea_fechada(l, i))
      firmante.push_back(texto.substr(f->inicio, f->fin - f->inicio));
    return firmante;
  });
}

// A line is dated by four digits in a row wherever they stand: across the edge of eight
// bytes, split three and one or one and three, at the line's end, or after bytes past ASCII;
// three digits, or four split by a sign, date none.
TEST(FirmanteDeLineaFechada, CuatroCifrasSeguidasEnCualquierSitio) {
  const struct Caso {
    std::string_view texto, firmantes;
  } casos[] = {
      {"Madrid, 3 de mayo de 2024. Fdo.: Ana Ruiz", "Ana Ruiz|"},
      {"Lugar, 2024 Fdo.: Ana Ruiz", "Ana Ruiz|"},
      {"Sitio2024, Fdo.: Ana Ruiz", "Ana Ruiz|"},
      {"12345678, Fdo.: Ana Ruiz", "Ana Ruiz|"},
      {"Fdo.: Ana Ruiz, 2024", "Ana Ruiz|"},
      {"M\u00E1laga, 3 de mayo de 2024. Fdo.: Ana Ruiz", "Ana Ruiz|"},
      {"Madrid, 3 de mayo de 202. Fdo.: Ana Ruiz", ""},
      {"Madrid, 20-24 Fdo.: Ana Ruiz", ""},
      {"Lugar, 202 Fdo.: Ana Ruiz\nLugar, 2024 Fdo.: Luis Gil", "Luis Gil|"},
  };
  for (const Caso& c : casos) EXPECT_EQ(firmantes_de_las_lineas(c.texto), c.firmantes) << c.texto;
}

// The line is read in blocks of sixty-four bytes: the signatory is found wherever their edges
// cut the name, the signing word or a code before them, and the bytes past a line, read with
// its last block, are none of its words.
TEST(FirmanteDeLineaFechada, EnCualquierBloqueDeLaLinea) {
  for (size_t largo = 0; largo <= 140; ++largo) {
    const std::string linea = "Lugar, 2024 " + std::string(largo, 'X') + " Fdo.: Ana Ruiz";
    EXPECT_EQ(firmantes_de_las_lineas(linea), "Ana Ruiz|") << largo;
    EXPECT_EQ(firmantes_de_las_lineas(linea + "\nLugar, sin fecha"), "Ana Ruiz|") << largo;
    EXPECT_EQ(firmantes_de_las_lineas("Lugar, 2024 " + std::string(largo, 'X') + "\nFdo.: Ana Ruiz"), "") << largo;
  }
  const struct Caso {
    std::string_view texto, firmantes;
  } casos[] = {
      {"Lugar, 2024 y nada m\u00E1s\nFdo.: Ana Ruiz, 2024", "Ana Ruiz|"},
      {"Lugar, 2024 Fdo.: \u00C1lvaro\nFdo.: Ana Ruiz, 2024", "\u00C1lvaro|Ana Ruiz|"},
      {"Lugar, 2024 Fdo.: ANA Ruiz", ""},
      {"Lugar, 2024 Fdo.: A1 Ruiz", ""},
      {"Lugar, 2024 Fdo.: (Ana Ruiz)", "Ana Ruiz|"},
      {"Lugar, 2024 Fdo.:Ana Ruiz", ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(firmantes_de_las_lineas(c.texto), c.firmantes) << c.texto;
}

}  // namespace
}  // namespace motor::montaje
