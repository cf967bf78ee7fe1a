#include "motor/reglas/personas/pasada_de_personas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/memorias_de_la_llamada.h"
#include "motor/reglas/tramos_de_prueba.h"

namespace motor {
namespace {

// The span of the first occurrence of `parte` in `texto`.
Tramo tramo(std::string_view texto, std::string_view parte, uint8_t categoria) {
  const size_t p = texto.find(parte);
  return {p, p + parte.size(), categoria, 1, 0};
}

std::string describir(std::string_view texto, const std::vector<Tramo>& ts) {
  return prueba::categorias_y_textos(texto, ts);
}

class Revision : public ::testing::Test {
 protected:
  CatalogoDeReglas catalogo;
  MemoriasDeLaLlamada memorias;
  void SetUp() override { catalogo_de_reglas(catalogo); }

  // The spans that stay once the review's ranges are removed, as the name stage removes them.
  std::vector<Tramo> revisar(std::string_view texto, std::vector<Tramo> tramos) {
    const ContextoDeRevision contexto{texto, catalogo, &memorias};
    RevisionDePersonas revision{contexto, tramos};
    std::vector<RangoDeBytes> quitar;
    while (const std::optional<RangoDeBytes> r = revisar_personas_halladas(revision)) quitar.push_back(*r);
    std::erase_if(tramos, [&](const Tramo& t) {
      return std::any_of(quitar.begin(), quitar.end(), [&](const RangoDeBytes& r) { return r.inicio == t.inicio && r.fin == t.fin; });
    });
    return tramos;
  }
};

TEST_F(Revision, QuitaLasPalabrasCorrientesYDejaLosNombres) {
  const std::string_view texto =
      "Estimado Cliente, Ana López y Recursos Humanos.\n"
      "Nombre: Departamento Ventas\n"
      "Cliente 2 y Ventas 2024, Ana  Banco, Ventas  --, Recursos Humanos";
  const std::vector<Tramo> antes = {
      tramo(texto, "Estimado Cliente", categoria::kPersona),  // a leading word of the list
      tramo(texto, "Ana López", categoria::kPersona),
      tramo(texto, "Recursos Humanos", categoria::kPendiente),  // generic words only
      tramo(texto, "Departamento Ventas", categoria::kPendiente),  // after a label
      tramo(texto, "Departamento Ventas", categoria::kPersona),  // a person span of listed words only
      tramo(texto, "Cliente 2", categoria::kPersona),            // the number is skipped by the word list
      tramo(texto, "Ventas 2024", categoria::kPendiente),        // a digit keeps it
      tramo(texto, "Ana  Banco", categoria::kPersona),           // "Ana" is a piece of its own, unexplained
      tramo(texto, "Ventas  --", categoria::kPendiente),         // a piece without letters is unexplained
      tramo(texto, "Recursos Humanos", categoria::kOrganizacion),  // other codes are passed over
  };
  EXPECT_EQ(describir(texto, antes),
            "236'Estimado Cliente' 236'Ana López' 234'Recursos Humanos' 234'Departamento Ventas' "
            "236'Departamento Ventas' 236'Cliente 2' 234'Ventas 2024' 236'Ana  Banco' 234'Ventas  --' "
            "237'Recursos Humanos' ");
  EXPECT_EQ(describir(texto, revisar(texto, antes)),
            "236'Ana López' 234'Ventas 2024' 236'Ana  Banco' 234'Ventas  --' ");
}

// The leading-word test comes before the common review: a digit or a label does not save the span.
TEST_F(Revision, LaPrimeraPalabraVetadaPesaMasQueLaEtiqueta) {
  const std::string_view texto = "Nombre: Estimado Ana 3";
  EXPECT_EQ(describir(texto, revisar(texto, {tramo(texto, "Estimado Ana 3", categoria::kPersona)})), "");
  EXPECT_EQ(describir(texto, revisar(texto, {tramo(texto, "Estimado Ana 3", categoria::kPendiente)})),
            "234'Estimado Ana 3' ");
}

// The pieces of a person span are judged on the same generic words the whole span was read
// for: a piece before the first unlisted word, the piece that holds it, and the pieces after
// it, whatever separates them; a digit outside ASCII splits a word only for the pieces.
TEST_F(Revision, LasPiezasSeJuzganComoElTramoEntero) {
  const struct {
    std::string_view texto;
    bool queda;
  } casos[] = {
      {"Ventas  Ana", true},                      // the unlisted word opens the second piece
      {"Ventas\tAna\tRecursos Humanos", true},     // ... the middle one of three
      {"Ana  Ventas", true},                      // ... the first
      {"--  Ventas  Ana", true},                  // a piece with no word comes first
      {"Ventas\nRecursos  Humanos", false},        // every piece is listed words
      {"Ventas\xd9\xa3", false},                   // "Ventas" is listed once the digit splits it
      {"Recursos \xd9\xa3Humanos  Ventas", false},  // ... in the first of two pieces
      {"Ventas  Ana\xd9\xa3", true},
  };
  for (const auto& caso : casos) {
    const std::vector<Tramo> antes = {{0, caso.texto.size(), categoria::kPersona, 1, 0}};
    EXPECT_EQ(revisar(caso.texto, antes).size(), caso.queda ? 1u : 0u) << caso.texto;
  }
}

// The same words get the same verdict wherever they stand, but for a label before them, and
// each code its own verdict: the review keeps what it made of a span's bytes under its code.
TEST_F(Revision, LasMismasPalabrasEnOtroSitioOConOtroCodigo) {
  const struct {
    std::string_view texto;
    std::vector<std::pair<size_t, uint8_t>> tramos;  // (occurrence of "Recursos Humanos", code)
    std::string quedan;
  } casos[] = {
      {"Nombre: Recursos Humanos\nRecursos Humanos",
       {{0, categoria::kPendiente}, {1, categoria::kPendiente}},
       "234'Recursos Humanos'@8 "},
      {"Recursos Humanos\nNombre: Recursos Humanos",
       {{0, categoria::kPendiente}, {1, categoria::kPendiente}},
       "234'Recursos Humanos'@25 "},
      {"Nombre: Recursos Humanos\nNombre: Recursos Humanos",
       {{0, categoria::kPersona}, {1, categoria::kPendiente}},
       "234'Recursos Humanos'@33 "},
      {"Nombre: Recursos Humanos\nNombre: Recursos Humanos",
       {{0, categoria::kPendiente}, {1, categoria::kPersona}},
       "234'Recursos Humanos'@8 "},
  };
  for (const auto& caso : casos) {
    std::vector<Tramo> antes;
    for (const auto& [vez, codigo] : caso.tramos) {
      size_t p = caso.texto.find("Recursos Humanos");
      for (size_t k = 0; k < vez; ++k) p = caso.texto.find("Recursos Humanos", p + 1);
      antes.push_back({p, p + 16, codigo, 1, 0});
    }
    std::string quedan;
    for (const Tramo& t : revisar(caso.texto, antes))
      quedan += std::to_string(t.categoria) + "'" + std::string(caso.texto.substr(t.inicio, t.fin - t.inicio)) + "'@" +
                std::to_string(t.inicio) + " ";
    EXPECT_EQ(quedan, caso.quedan) << caso.texto;
  }
}

TEST_F(Revision, LaColaClasificadaMasLarga) {
  // "<" and ">" separate words, so the tail "Madrid" is tried alone.
  EXPECT_EQ(categoria_de_la_cola("x<b>Madrid", catalogo, &memorias).clase, 255);
  const ColaClasificada entera = categoria_de_la_cola("Paciente", catalogo, &memorias);
  EXPECT_EQ(entera.clase, 4);
  EXPECT_EQ(entera.desplazamiento, 0u);
  // Of seven words only the tails from the third word on are tried; the label at the end wins.
  const std::string_view siete = "uno dos tres cuatro cinco seis Paciente";
  const ColaClasificada cola = categoria_de_la_cola(siete, catalogo, &memorias);
  EXPECT_EQ(cola.clase, 4);
  EXPECT_EQ(cola.desplazamiento, siete.find("Paciente"));
}

}  // namespace
}  // namespace motor

namespace motor {
namespace {

struct Maqueta {
  std::string tramos;
  NombresDePersona nombres;
};

Maqueta en_la_maqueta(std::string_view texto, std::vector<Tramo> previos = {}) {
  CatalogoDeReglas catalogo;
  catalogo_de_reglas(catalogo);
  MemoriasDeLaLlamada memorias;
  empezar_corrida_de_memorias(memorias);
  RangosDeNombres rangos;
  Maqueta m;
  m.nombres = detectar_nombres_de_persona(texto, catalogo, previos, rangos, &memorias);
  m.tramos = describir(texto, previos);
  terminar_corrida_de_memorias(memorias);
  return m;
}

TEST(DetectarNombresDePersona, LeeCadaMaqueta) {
  struct Caso {
    std::string_view nombre, texto, tramos;
  } casos[] = {
      {"vacío", "", ""},
      {"tabla de dos filas con correo",
       "Ana Ruiz\tana.ruiz@acme.es\nVentas\tMadrid\n", "236'Ana Ruiz' "},
      {"plantilla con cabecera",
       "Nombre\tCorreo\tDepartamento\nAna Ruiz\tana.ruiz@acme.es\tVentas\nLuis Gómez\tlgomez@acme.es\tCompras\n"
       "Marta Vidal\tmvidal@acme.es\tLegal\n",
       "236'Ana Ruiz' 236'Luis Gómez' 236'Marta Vidal' "},
      {"tabla de barras de Markdown",
       "| Paciente | Ciudad |\n|---|---|\n| Ana Ruiz | Madrid |\n| Luis Gómez | Sevilla |\n",
       "236'Ana Ruiz' 236'Luis Gómez' "},
      {"una columna de personas con el rótulo repetido no se lee",
       "Nombre\tCiudad\nAna Ruiz\tMadrid\nNombre\tSevilla\nLuis Gómez\tBurgos\n", ""},
      {"tabla alineada",
       "Nombre          Ciudad       DNI\nAna Ruiz        Madrid       12345678Z\nLuis Gómez      Sevilla      87654321X\n",
       "236'Ana Ruiz' 236'Luis Gómez' "},
      {"dos líneas de rótulo",
       "Paciente     Ana Ruiz García\nTitular     Luis Gómez Pérez\n",
       "236'Ana Ruiz García' 236'Luis Gómez Pérez' "},
      {"una sola línea de rótulo no basta", "Paciente     Ana Ruiz García\n", ""},
      {"ficha apilada",
       "Nombre\nCorreo\nTeléfono\nAna Ruiz\nana.ruiz@acme.es\n600111222\nLuis Gómez\nluis.gomez@acme.es\n600333444\n"
       "Marta Vidal\nmvidal@acme.es\n600555666\n",
       "236'Ana Ruiz' 236'Luis Gómez' 236'Marta Vidal' "},
      {"apellidos y nombre",
       "Ruiz García, Ana\nGómez, Luis Miguel\nSánchez Vidal, Marta\n",
       "236'Ruiz García, Ana' 236'Gómez, Luis Miguel' 236'Sánchez Vidal, Marta' "},
      {"una palabra en dos de tres líneas", "Ruiz García, Ana\nRuiz, Luis Miguel\nSánchez Vidal, Marta\n", ""},
      {"una palabra en dos de cuatro líneas",
       "Ruiz García, Ana\nRuiz, Luis Miguel\nSánchez Vidal, Marta\nVidal, Carmen Rosa\n",
       "236'Ruiz García, Ana' 236'Ruiz, Luis Miguel' 236'Sánchez Vidal, Marta' 236'Vidal, Carmen Rosa' "},
      {"una línea sola", "Texto\nRuiz García, Ana\nFin.\n", ""},
      // A weak table under a header of no labels is read only for a typed row of two rows kept.
      {"dos filas de punto y coma con correo", "Ana Ruiz;ana.ruiz@acme.es\nVentas;Madrid\n", "236'Ana Ruiz' "},
      {"dos filas y una de guiones entre ellas", "Ana Ruiz;ana.ruiz@acme.es\n---;---\nVentas;Madrid\n",
       "236'Ana Ruiz' "},
      {"dos filas y una de guiones al final", "Ana Ruiz;ana.ruiz@acme.es\nVentas;Madrid\n---;---\n", "236'Ana Ruiz' "},
      {"tres filas de punto y coma", "Ana Ruiz;ana.ruiz@acme.es\nVentas;Madrid\nCompras;Sevilla\n", ""},
      {"dos filas de anchos distintos", "Ana Ruiz;ana.ruiz@acme.es;Ventas\nLegal;Madrid\n", ""},
      // Runs of empty lines between the layouts are stepped over at once.
      {"maquetas entre líneas vacías",
       "\n\n\nPaciente     Ana Ruiz García\nTitular     Luis Gómez Pérez\n\n\n\nRuiz García, Ana\nGómez, Luis Miguel\n\n\n"
       "Nombre\tCorreo\nAna Ruiz\tana.ruiz@acme.es\n\n\n",
       "236'Ana Ruiz' 236'Ana Ruiz' 236'Ana Ruiz García' 236'Luis Gómez Pérez' 236'Ruiz García, Ana' "
       "236'Gómez, Luis Miguel' "},
  };
  for (const Caso& c : casos) EXPECT_EQ(en_la_maqueta(c.texto).tramos, c.tramos) << c.nombre;
}

// The label lines of a record block are short, without digits or an at sign, of four words at
// most: told eight bytes at a time over ASCII, as character by character otherwise.
TEST(DetectarNombresDePersona, LasLineasDeRotuloDeUnaFichaApilada) {
  const std::string_view valores = "Ana Ruiz\nana.ruiz@acme.es\n600111222\nLuis G\xC3\xB3mez\nluis.gomez@acme.es\n600333444\n";
  struct Caso {
    std::string_view rotulos, tramos;
  } casos[] = {
      {"Nombre y apellidos\nCorreo electronico\nTelefono movil\n", "236'Ana Ruiz' 236'Luis G\xC3\xB3mez' "},
      {"Nombre y primer apellido\nCorreo   electronico\nTelefono movil\n", "236'Ana Ruiz' 236'Luis G\xC3\xB3mez' "},  // four words
      {"Nombre y apellidos del titular\nCorreo electronico\nTelefono movil\n", ""},  // five
      {"Nombre\ty\tapellidos\tdel\ttitular\nCorreo electronico\nTelefono movil\n", ""},
      {"Nombre y apellidos\nCorreo electronico 2\nTelefono movil\n", ""},
      {"Nombre y apellidos\nCorreo electr\xC3\xB3nico\nTel\xC3\xA9\x66ono m\xC3\xB3vil\n", "236'Ana Ruiz' 236'Luis G\xC3\xB3mez' "},
      {"Nombre y apellidos\nCorreo @ electronico\nTelefono movil\n", ""},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(en_la_maqueta(std::string(c.rotulos) + std::string(valores)).tramos, c.tramos) << c.rotulos;
}

// A record block removes the person spans an earlier pass put exactly over its label lines.
TEST(DetectarNombresDePersona, LaFichaQuitaLosTramosDeSusRotulos) {
  const std::string_view t =
      "Nombre\nCorreo\nTeléfono\nAna Ruiz\nana.ruiz@acme.es\n600111222\nLuis Gómez\nluis@acme.es\n600333444\n";
  const Maqueta m = en_la_maqueta(t, {{0, 6, categoria::kPersona, 1, 0}, {7, 13, categoria::kPendiente, 1, 0}});
  EXPECT_EQ(m.tramos, "236'Ana Ruiz' 236'Luis Gómez' ");
}

// The columns of every table go back to the caller, with their header cells.
TEST(DetectarNombresDePersona, DevuelveLasColumnasYLasRegiones) {
  const std::string_view t = "Nombre\tCorreo\nAna Ruiz\tana@acme.es\nLuis Gómez\tluis@acme.es\n";
  const Maqueta m = en_la_maqueta(t);
  ASSERT_EQ(m.nombres.columnas.size(), 2u);
  EXPECT_EQ(t.substr(m.nombres.columnas[1].cabecera_inicio,
                     m.nombres.columnas[1].cabecera_fin - m.nombres.columnas[1].cabecera_inicio), "Correo");
  ASSERT_EQ(m.nombres.columnas[1].celdas.size(), 2u);
  EXPECT_EQ(t.substr(m.nombres.columnas[1].celdas[1].inicio, 12), "luis@acme.es");

  // Weak separator, a strong header, rows of 4, 3, 4, 3, 3 cells: they do not agree, and the
  // table's extent is recorded; 4, 4, 4, 4, 3 agree, and the odd row is recorded.
  const std::string_view r = "Nombre;Correo;Ciudad;DNI\ne;f;g\na;b;c;d\nh;i;j\nk;l;m\n";
  const Maqueta n = en_la_maqueta(r);
  ASSERT_EQ(n.nombres.regiones.size(), 1u);
  EXPECT_EQ(n.nombres.regiones[0].tipo, 0u);
  EXPECT_EQ(r.substr(n.nombres.regiones[0].inicio, n.nombres.regiones[0].fin - n.nombres.regiones[0].inicio),
            r.substr(0, r.size() - 1));
  EXPECT_EQ(n.nombres.regiones[0].filas, 5u);
  const std::string_view q = "Nombre;Correo;Ciudad;DNI\na;b;c;d\ne;f;g;h\ni;j;k;l\nm;n;o\n";
  const Maqueta o = en_la_maqueta(q);
  ASSERT_EQ(o.nombres.regiones.size(), 1u);
  EXPECT_EQ(o.nombres.regiones[0].tipo, 1u);
  EXPECT_EQ(q.substr(o.nombres.regiones[0].inicio, o.nombres.regiones[0].fin - o.nombres.regiones[0].inicio), "m;n;o");
}

}  // namespace
}  // namespace motor
