#include "motor/reglas/organizaciones/extension_de_nombres.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/reglas/organizaciones/palabras_de_organizacion.h"
#include "motor/reglas/organizaciones/prueba_de_organizaciones.h"

namespace motor {
namespace {

using prueba::kTodos;

struct CasoDeContinuacion {
  std::string_view texto;
  size_t enlace;
  bool directo;
  bool ok;
  size_t ultima;  // compared only when ok
};

TEST(ContinuacionTrasEnlace, TomaHastaCincoPalabrasDeNombre) {
  const CasoDeContinuacion casos[] = {
      {"contrato con", 1, true, false, 0},                                             // nothing after the word
      {"con Alfa Bravo Charlie Delta Echo Foxtrot", 0, true, true, 5},                 // five of six
      {"con Zorblat y", 0, true, true, 1},                                             // a connector is never last
      {"con Zorblat de Ferrox", 0, true, true, 3},                                     // connectors crossed
      {"con ABC DEF Zorblat", 0, true, true, 3},                                       // two acronyms
      {"con ABC DEF GHI", 0, true, false, 0},                                          // three
      {"con Pedro", 0, true, false, 0},                                                // a known given name alone
      {"con Pedro Zorblat", 0, true, true, 2},                                         // not alone
      {"con Zorblat 2024", 0, true, false, 0},                                         // a number right after
      {"con Hermanos Zorblat", 0, true, false, 0},                                     // a filler word opens it
      {"con Calle Zorblat", 0, true, false, 0},                                        // vetoed
      {"con The", 0, false, false, 0},                                                 // one common word, checked
      {"con Zorblat Servicios", 0, false, false, 0},                                   // company words, checked
      {"con Zorblat Servicios", 0, true, true, 2},                                     // taken as it stands
  };
  for (const CasoDeContinuacion& c : casos) {
    std::vector<Tramo> tramos;
    ReconocimientoDeOrganizaciones r(c.texto, kTodos, tramos);
    const Continuacion k = continuacion_tras_enlace(r, c.enlace, c.directo);
    EXPECT_EQ(k.ok, c.ok) << c.texto;
    if (c.ok) {
      EXPECT_EQ(k.ultima, c.ultima) << c.texto;
    }
  }
}

TEST(NombreTrasPalabraClave, PideLaPalabraPreviaYElGrupoDeLaClave) {
  struct Caso {
    std::string_view texto;
    uint32_t idiomas;
    bool ok;
  } casos[] = {
      {"la empresa Zorblat Servicios", kTodos, true},        // a direct keyword takes company words
      {"el cliente Zorblat Servicios", kTodos, false},       // a checked one does not
      {"el cliente Zorblat", kTodos, true},
      {"vino empresa Zorblat", kTodos, false},               // no allowed word before it
      {"la empresa  Zorblat", kTodos, false},                // the name must be joined
      {"the company Zorblat", kIdiomaEspanol, false},        // English off
      {"the company Zorblat", kIdiomaIngles, true},
  };
  for (const Caso& c : casos) {
    std::vector<Tramo> tramos;
    ReconocimientoDeOrganizaciones r(c.texto, c.idiomas, tramos);
    EXPECT_EQ(nombre_tras_palabra_clave(r, 1).ok, c.ok) << c.texto;
  }
}

TEST(ExtenderPorLaIzquierda, DosPalabrasPorTramoYDosSeparadores) {
  struct Caso {
    std::string_view texto;
    size_t desde;
    size_t primera;
  } casos[] = {
      {"Alfa Bravo Charlie Delta", 3, 1},          // two words taken over single spaces
      {"Alfa, Bravo & Charlie", 3, 0},             // across the ampersand, then the comma
      {"Alfa, Bravo, Charlie & Delta", 4, 1},      // a third separator is not crossed
      {"the Bravo", 1, 1},                         // a stop word is no part of a name
      {"Partners Bravo", 1, 1},                    // nor a partner word
  };
  for (const Caso& c : casos) {
    std::vector<Tramo> tramos;
    ReconocimientoDeOrganizaciones r(c.texto, kTodos, tramos);
    EXPECT_EQ(extender_por_la_izquierda(r, c.desde), c.primera) << c.texto;
  }
}

TEST(EsPalabraParaLaIzquierda, SoloPalabrasPropiasDeLetras) {
  EXPECT_TRUE(es_palabra_para_la_izquierda("Smith"));
  EXPECT_TRUE(es_palabra_para_la_izquierda("O'Neill"));
  EXPECT_TRUE(es_palabra_para_la_izquierda("IBM"));
  EXPECT_FALSE(es_palabra_para_la_izquierda("smith"));
  EXPECT_FALSE(es_palabra_para_la_izquierda("S.A"));         // a full stop
  EXPECT_FALSE(es_palabra_para_la_izquierda("Smith2"));      // a digit
  EXPECT_FALSE(es_palabra_para_la_izquierda("Partners"));    // a partner word
  EXPECT_FALSE(es_palabra_para_la_izquierda("Solicitors"));  // a trade word after a firm
  EXPECT_FALSE(es_palabra_para_la_izquierda("Messrs"));      // a word before a firm
  EXPECT_FALSE(es_palabra_para_la_izquierda("Chartered"));
  EXPECT_FALSE(es_palabra_para_la_izquierda("AAA"));
}

TEST(RangoConPalabraVetada, PalabraParYOrganismo) {
  struct Caso {
    std::string_view texto;
    size_t a, b;
    bool vetado;
  } casos[] = {
      {"Zorblat Ferrox", 0, 1, false},
      {"Calle Zorblat", 1, 1, true},          // joined after a vetoed word
      {"Calle, Zorblat", 1, 1, false},        // not joined
      {"Zorblat Calle", 0, 1, true},          // holds one
      {"Buenos Dias Zorblat", 0, 2, true},    // a vetoed pair
      {"Zorblat Ferrox BUENOS DIAS", 0, 3, true},  // one after words that open none
      {"Gobierno Zorblat", 0, 1, true},       // opens with a word of the state
      {"Zorblat Gobierno", 0, 1, false},      // only the first word is asked
      {"Bundesagentur Zorblat", 0, 1, true},  // a German public body
  };
  for (const Caso& c : casos) {
    std::vector<Tramo> tramos;
    ReconocimientoDeOrganizaciones r(c.texto, kTodos, tramos);
    EXPECT_EQ(rango_con_palabra_vetada(r, c.a, c.b), c.vetado) << c.texto;
  }
}

}  // namespace
}  // namespace motor
