#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "motor/deteccion/llamada_de_prueba.h"
#include "motor/deteccion/deteccion.h"
#include "motor/deteccion/etapas.h"
#include "motor/deteccion/terminos_de_la_conversacion.h"
#include "motor/texto/plegado.h"
#include "motor/texto/tabla_de_terminos.h"
#include "motor/nucleo/conversacion.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/perfil.h"

namespace motor {
namespace {

using prueba::llamada;

using ::testing::ElementsAre;

Conversacion conversacion_con(std::initializer_list<std::string_view> terminos) {
  Conversacion c{perfil_por_defecto(), AlmacenDeMarcadores(claves_frescas(kTablasDelAlmacen))};
  for (const std::string_view t : terminos) preparar_termino(c.almacen.terminos_recordados, t);
  return c;
}

// A name as the conversation keeps it once learned: the whole name and each pair of
// neighbouring words.
Conversacion conversacion_con_nombre_aprendido(std::string_view nombre) {
  Conversacion c = conversacion_con({nombre});
  std::vector<std::string_view> palabras;
  for (const TramoDePalabra& p : palabras_del_texto(nombre)) palabras.push_back(nombre.substr(p.inicio, p.fin - p.inicio));
  for (size_t i = 0; i + 1 < palabras.size(); ++i)
    preparar_termino(c.almacen.terminos_recordados, std::string(palabras[i]) + " " + std::string(palabras[i + 1]));
  return c;
}

Tramo sobre(std::string_view texto, std::string_view de, uint8_t categoria) {
  const size_t i = texto.find(de);
  return {i, i + de.size(), categoria, 1, 0};
}

// Each span as "its text/category", in list order.
std::vector<std::string> leer(std::string_view texto, const std::vector<Tramo>& tramos) {
  std::vector<std::string> v;
  for (const Tramo& t : tramos)
    v.push_back(std::string(texto.substr(t.inicio, t.fin - t.inicio)) + "/" + std::to_string(t.categoria));
  return v;
}

std::vector<std::string> terminos_en(Conversacion& c, std::string_view texto, std::vector<Tramo> tramos = {}) {
  anadir_terminos_de_la_conversacion(c, texto, tramos);
  return leer(texto, tramos);
}

TEST(TerminosDeLaConversacion, SinTerminosNadaCambiaNiSeResuelve) {
  Conversacion c = conversacion_con({});
  const std::string texto = "Acme Ruiz SL";
  // Two overlapping spans stay both: without terms there is no settlement either.
  EXPECT_THAT(terminos_en(c, texto, {sobre(texto, "Acme Ruiz SL", categoria::kOrganizacion), sobre(texto, "Ruiz", categoria::kPersona)}),
              ElementsAre("Acme Ruiz SL/237", "Ruiz/236"));
}

TEST(TerminosDeLaConversacion, UnNombreAprendidoSeEncuentraEnteroPorParesYConGenitivo) {
  Conversacion c = conversacion_con_nombre_aprendido("Ana María López Ruiz");
  struct Caso {
    std::string texto;
    std::vector<std::string> esperados;
  };
  const Caso casos[] = {
      {"ayer vino ana maria lopez ruiz", {"ana maria lopez ruiz/243"}},
      {"hablé con López Ruiz y luego con Ana María", {"López Ruiz/243", "Ana María/243"}},
      {"el coche de López Ruiz's es rojo", {"López Ruiz/243"}},
      {"el coche de Ana María López Ruiz\u2019s es rojo", {"Ana María López Ruiz/243"}},
      {"nada de María sola", {}},
  };
  for (const Caso& caso : casos) EXPECT_EQ(terminos_en(c, caso.texto), caso.esperados) << caso.texto;
}

TEST(TerminosDeLaConversacion, GanaElTerminoMasLargoYLaBusquedaSigueTrasEl) {
  Conversacion c = conversacion_con({"Ana", "Ana Ruiz", "Ruiz Pons"});
  // "Ana Ruiz" takes both words, so "Ruiz Pons" cannot start inside it.
  EXPECT_THAT(terminos_en(c, "firma ana ruiz pons"), ElementsAre("ana ruiz/243"));
  EXPECT_THAT(terminos_en(c, "firma ana, y luego ruiz pons"), ElementsAre("ana/243", "ruiz pons/243"));
}

// The mask of a text with each of `tapados` covered wherever it stands.
std::vector<uint8_t> tapar(const std::string& texto, const std::vector<std::string>& tapados) {
  std::vector<uint8_t> cubierto(texto.size(), 0);
  for (const std::string& t : tapados)
    for (size_t p = texto.find(t); p != std::string::npos; p = texto.find(t, p + 1))
      std::fill(cubierto.begin() + static_cast<std::ptrdiff_t>(p), cubierto.begin() + static_cast<std::ptrdiff_t>(p + t.size()), 1);
  return cubierto;
}

// The texts of the spans none of whose bytes `cubierto` marks, in list order.
std::vector<std::string> libres(const std::string& texto, const std::vector<uint8_t>& cubierto,
                                const std::vector<Tramo>& tramos) {
  std::vector<std::string> r;
  for (const Tramo& t : tramos)
    if (std::none_of(cubierto.begin() + static_cast<std::ptrdiff_t>(t.inicio),
                     cubierto.begin() + static_cast<std::ptrdiff_t>(t.fin), [](uint8_t m) { return m != 0; }))
      r.push_back(texto.substr(t.inicio, t.fin - t.inicio));
  return r;
}

// The search for a caller that keeps only uncovered matches keeps the same ones as the whole
// search: a match on free bytes is found wherever its free stretch falls, and a text where
// every free word is no term's first word gives none.
TEST(TerminosDeLaConversacion, LaBusquedaEnLoLibreGuardaLoMismoQueLaBusquedaEntera) {
  ContextoDeTerminos terminos = nuevo_contexto_de_terminos({7, 9});
  for (const std::string_view t : {"Ana Ruiz", "Pons", "José Núñez", "ana-maría"}) preparar_termino(terminos, t);
  struct Caso {
    std::string texto;
    std::vector<std::string> tapados;  // each covered wherever it stands
    std::vector<std::string> libres;   // the matches kept, in text order
  };
  const std::string largo(5000, 'x');
  const std::vector<Caso> casos = {
      {"Ana Ruiz\tAna Ruiz\tAna Ruiz\n", {"Ana Ruiz"}, {}},
      {"Ana Ruiz\tAna Ruiz\tana ruiz\n", {"Ana Ruiz"}, {"ana ruiz"}},
      {"firma Ana Ruiz y Pons", {"Ana Ruiz"}, {"Pons"}},
      {"firma Ana Ruiz y Pons's casa", {"Ana Ruiz"}, {"Pons"}},
      {"firma Ana Ruiz y Pons's casa", {"Ana Ruiz", "'s"}, {"Pons"}},
      {"firma Ana Ruiz y Pons's casa", {"Ana Ruiz", "s casa"}, {"Pons"}},
      {"Ana|Ruiz Ana Ruiz", {"Ruiz Ana"}, {}},
      {"xAna Ruiz, Ana Ruiz", {"xA"}, {"Ana Ruiz"}},
      {"Ana Ruiz Pons", {"Ruiz"}, {"Pons"}},
      {"Ana Ruiz Pons", {"Ana"}, {"Pons"}},
      {"  \t  \n Pons", {"Pons"}, {}},
      {"José Núñez y JOSÉ NÚÑEZ, ana-maría", {"José Núñez"}, {"JOSÉ NÚÑEZ", "ana-maría"}},
      {largo + " Ana Ruiz " + largo + "Pons Pons", {largo, "Ana Ruiz"}, {"Pons"}},
      {"nada que ver aquí", {"que"}, {}},
  };
  for (const Caso& c : casos) {
    const std::vector<uint8_t> cubierto = tapar(c.texto, c.tapados);
    std::vector<Tramo> enteros, en_lo_libre;
    buscar_terminos_de_la_conversacion(terminos, c.texto, enteros, categoria::kPersona);
    buscar_terminos_en_lo_libre(terminos, c.texto, cubierto, en_lo_libre, categoria::kPersona);
    EXPECT_EQ(libres(c.texto, cubierto, enteros), c.libres) << c.texto.substr(0, 60);
    EXPECT_EQ(libres(c.texto, cubierto, en_lo_libre), c.libres) << c.texto.substr(0, 60);
  }
}

// The names searched in the free bytes are prepared only when some free word folds to one
// of their first words, cut here as the preparation cuts them: a first word joined by a
// hyphen or an apostrophe, one of a single character (a term only before another word), a
// name past ASCII or too long to be folded on the stack, and texts that make no term. Each
// case keeps exactly the matches the prepared context's own search keeps.
TEST(TerminosDeLaConversacion, LosNombresSeBuscanEnLoLibreComoSiSePrepararan) {
  const std::string largo = "Zoe " + std::string(300, 'q') + " Paz";
  const std::vector<std::string> nombres = {"Ana-María Ruiz", "O'Neil Pons", "J Pons", "x", "K .", "...", "",
                                            "Íñigo Sáenz",    largo,         "Luz"};
  struct Caso {
    std::string texto;
    std::vector<std::string> tapados;  // each covered wherever it stands
    std::vector<std::string> libres;   // the matches kept, in text order
  };
  const std::vector<Caso> casos = {
      {"firma Ana-María Ruiz y anamaria ruiz", {"Ana-María Ruiz"}, {"anamaria ruiz"}},
      {"firma Ana-María Ruiz y nada más", {"Ana-María Ruiz"}, {}},
      {"ONEIL PONS vino; O'Neil Pons no", {"O'Neil Pons"}, {"ONEIL PONS"}},
      {"J Pons y j pons", {"J Pons"}, {"j pons"}},
      {"x y x", {}, {}},
      {"k. y K .", {}, {}},
      {"Íñigo Sáenz, inigo saenz", {"Íñigo Sáenz"}, {"inigo saenz"}},
      {"de " + largo, {"de"}, {largo}},
      {largo + " y zoe", {largo}, {}},
      {"Luz, luz y LUZ", {"Luz"}, {"luz", "LUZ"}},
      {"nada de nadie", {"nada"}, {}},
  };
  ContextoDeTerminos preparados = nuevo_contexto_de_terminos({7, 9});
  preparar_terminos_por_palabras(preparados, nombres);
  for (const Caso& c : casos) {
    const std::vector<uint8_t> cubierto = tapar(c.texto, c.tapados);
    std::vector<Tramo> con_el_contexto, con_los_textos;
    buscar_terminos_en_lo_libre(preparados, c.texto, cubierto, con_el_contexto, categoria::kPersona);
    buscar_textos_en_lo_libre(nombres, {7, 9}, c.texto, cubierto, con_los_textos, categoria::kPersona);
    EXPECT_EQ(libres(c.texto, cubierto, con_los_textos), c.libres) << c.texto.substr(0, 60);
    EXPECT_EQ(libres(c.texto, cubierto, con_los_textos), libres(c.texto, cubierto, con_el_contexto))
        << c.texto.substr(0, 60);
  }
}

// Long texts are searched piece by piece: a term must be found whatever piece boundary
// falls inside it, between its words or inside a word longer than a piece.
TEST(TerminosDeLaConversacion, EnUnTextoLargoElTerminoSeHallaDondeCaiga) {
  ContextoDeTerminos terminos = nuevo_contexto_de_terminos({7, 9});
  preparar_termino(terminos, "Ana Ruiz");
  preparar_termino(terminos, "Pons");
  struct Caso {
    std::string antes;
    std::string_view hueco;  // between "Ana" and "Ruiz"
  };
  std::vector<Caso> casos;
  for (size_t largo = 8176; largo < 8200; ++largo) {
    std::string relleno;
    while (relleno.size() < largo) relleno += "zz ";
    relleno.resize(largo);
    relleno.back() = ' ';
    casos.push_back({relleno, " "});
    casos.push_back({relleno, "\n"});
  }
  casos.push_back({std::string(9000, 'w') + " ", " "});
  casos.push_back({std::string(20000, ' '), "  "});
  for (const Caso& caso : casos) {
    const std::string texto = caso.antes + "Ana" + std::string(caso.hueco) + "Ruiz y Pons's " + std::string(9000, 'v');
    std::vector<Tramo> tramos;
    buscar_terminos_de_la_conversacion(terminos, texto, tramos, categoria::kRecordado);
    const uint64_t ana = caso.antes.size();
    const uint64_t pons = ana + 3 + caso.hueco.size() + 7;
    ASSERT_EQ(tramos.size(), 2u) << ana;
    EXPECT_EQ(tramos[0].inicio, ana);
    EXPECT_EQ(tramos[0].fin, ana + 3 + caso.hueco.size() + 4);
    EXPECT_EQ(tramos[1].inicio, pons);
    EXPECT_EQ(tramos[1].fin, pons + 4);
  }
}

// Words are folded only when their first letters may open a term: a term whose first word
// folds from other letters (an accent, a joiner, one letter) must still be found however
// the text writes it.
TEST(TerminosDeLaConversacion, LasPrimerasLetrasPlegadasNoEsconden) {
  Conversacion c = conversacion_con({"Élodie Ruiz", "O'Neill", "Ñoño", "Xu"});
  struct Caso {
    const char* texto;
    std::vector<std::string> esperados;
  };
  const Caso casos[] = {
      {"vi a elodie ruiz ayer", {"elodie ruiz/243"}},
      {"vi a ÉLODIE RUIZ ayer", {"ÉLODIE RUIZ/243"}},
      {"la hija de O'Neill's vino", {"O'Neill/243"}},
      {"escribe oneill sin apóstrofo", {"oneill/243"}},
      {"NOÑO, ñoño y nono", {"NOÑO/243", "ñoño/243", "nono/243"}},
      {"el señor xu y el señor XU", {"xu/243", "XU/243"}},
      {"ni elodia ni ruiz ni neill", {}},
  };
  for (const Caso& caso : casos) EXPECT_EQ(terminos_en(c, caso.texto), caso.esperados) << caso.texto;
}

// The runs between blanks where no word can open a term are stepped over unread: a term must
// still be found wherever a word of it starts (after signs of either script, one letter
// alone) and never inside a word that a joiner keeps whole, and a term's later words are
// read from runs that could open none.
TEST(TerminosDeLaConversacion, LosTramosSinAperturaNoEsconden) {
  Conversacion c = conversacion_con({"Ana Zuloaga", "J Pons", "Bo", "X-Ray Lab"});
  struct Caso {
    const char* texto;
    std::vector<std::string> esperados;
  };
  const Caso casos[] = {
      {"zz (ana zuloaga) dijo", {"ana zuloaga/243"}},
      {"zz \u00ABAna Zuloaga\u00BB dijo", {"Ana Zuloaga/243"}},
      {"1,ana zuloaga", {"ana zuloaga/243"}},
      {"zz zz ana\tzuloaga zz", {"ana\tzuloaga/243"}},
      {"x-ana zuloaga y x'ana zuloaga", {}},
      {"J pons, luego bo. J-pons xy bo's (j\npons)", {"J pons/243", "bo/243", "bo/243", "j\npons/243"}},
      {"zz\u00E9ana zuloaga", {}},
      {"zz\u2014ana zuloaga y informaci\u00F3n: Ana Zuloaga\u2019s", {"ana zuloaga/243", "Ana Zuloaga/243"}},
      {"zz zz zz", {}},
      // A word kept whole by an inner '-' opens with the letters or digits either side of it.
      {"zz 8-123-456 x-ray lab, X-RAY LAB y xray lab", {"x-ray lab/243", "X-RAY LAB/243", "xray lab/243"}},
      {"ax-ray lab 8-x-ray lab x-raylab", {}},
  };
  for (const Caso& caso : casos) EXPECT_EQ(terminos_en(c, caso.texto), caso.esperados) << caso.texto;
}

// The runs that can open a term are found sixteen bytes at a time where the processor reads
// them so: each text is searched after words of every length before it, so that its words
// meet every place of a block, and after one word glued to it that goes on across blocks.
TEST(TerminosDeLaConversacion, LoQuePuedeAbrirSeHallaEnCualquierSitioDelBloque) {
  Conversacion c = conversacion_con({"Ana Zuloaga", "J Pons", "Bo", "X-Ray Lab", "Élodie Ruiz"});
  struct Caso {
    std::string texto;
    std::vector<std::string> esperados;
  };
  const Caso casos[] = {
      {"zz (ana zuloaga) dijo", {"ana zuloaga/243"}},
      {"zz zz ana\tzuloaga zz", {"ana\tzuloaga/243"}},
      {"x-ana zuloaga y x'ana zuloaga", {}},
      {"J pons, luego bo. J-pons xy bo's (j\npons)", {"J pons/243", "bo/243", "bo/243", "j\npons/243"}},
      {"zz\u00E9ana zuloaga", {}},
      {"zz\u2014ana zuloaga", {"ana zuloaga/243"}},
      {"ax-ray lab 8-x-ray lab x-raylab", {}},
      {"vi a \u00C9LODIE RUIZ ayer", {"\u00C9LODIE RUIZ/243"}},
      {"zz 8-123-456 x-ray lab", {"x-ray lab/243"}},
      // A joiner stays in a word only between two letters or digits.
      {"dijo bo- y bo' y bo-bo y -bo y bo'", {"bo/243", "bo/243", "bo/243", "bo/243"}},
  };
  for (size_t largo = 0; largo <= 40; ++largo) {
    std::string palabras, acentos;
    while (palabras.size() < largo) palabras += "zz ";
    while (acentos.size() < largo) acentos += "z\u00E9 ";
    palabras.resize(largo);
    if (largo > 0) palabras.back() = ' ';
    for (const Caso& caso : casos) {
      EXPECT_EQ(terminos_en(c, palabras + caso.texto), caso.esperados) << largo << " " << caso.texto;
      EXPECT_EQ(terminos_en(c, acentos + caso.texto), caso.esperados) << largo << " " << caso.texto;
    }
    // A word that runs into the first word of a term hides it, however far back it starts.
    const std::string pegada = std::string(largo + 1, 'w') + "ana zuloaga y bo";
    EXPECT_EQ(terminos_en(c, pegada), std::vector<std::string>{"bo/243"}) << largo;
  }
}

// With few first letters of terms a block's starts are asked only at those letters and at
// characters from U+0080; with more, every start is asked, and one before a byte from 0x80,
// ' or - is let go when no first word opens with its letter. Both must find the same: each
// text is searched at every place of a block, its term in capitals, opening with a digit or
// with a letter before a character from U+0080 or a joiner, and at the text's very end.
TEST(TerminosDeLaConversacion, LasPrimerasLetrasDeLosTerminosNoEsconden) {
  Conversacion pocas = conversacion_con({"Ivo Sanz", "4ever Lab", "Bo", "Carla", "Cëlia"});
  Conversacion muchas = conversacion_con({"Ivo Sanz", "4ever Lab", "Bo", "Carla", "Cëlia", "Dora"});
  struct Caso {
    const char* texto;
    std::vector<std::string> esperados;
  };
  const Caso casos[] = {
      {"zz ivo sanz", {"ivo sanz/243"}},
      {"zz IVO SANZ. zz", {"IVO SANZ/243"}},
      {"zz4ever lab y 4EVER LAB", {"4EVER LAB/243"}},
      {"zz\u00E9ivo sanz y zz-ivo sanz", {}},
      {"vi a bo", {"bo/243"}},
      {"bo's zz bo-", {"bo/243", "bo/243"}},
      {"y carla", {"carla/243"}},
      {"zz cëlia y zëlia y CËLIA", {"cëlia/243", "CËLIA/243"}},
      {"zz b'o y z'o y d'bo", {"b'o/243"}},
      {"y cëlia", {"cëlia/243"}},
  };
  for (size_t largo = 0; largo <= 40; ++largo) {
    std::string palabras;
    while (palabras.size() < largo) palabras += "zz ";
    palabras.resize(largo);
    if (largo > 0) palabras.back() = ' ';
    for (const Caso& caso : casos) {
      EXPECT_EQ(terminos_en(pocas, palabras + caso.texto), caso.esperados) << largo << " " << caso.texto;
      EXPECT_EQ(terminos_en(muchas, palabras + caso.texto), caso.esperados) << largo << " " << caso.texto;
    }
    EXPECT_EQ(terminos_en(muchas, palabras + "y dora"), std::vector<std::string>{"dora/243"}) << largo;
  }
}

TEST(TerminosDeLaConversacion, PluralYGenitivoDeLaUltimaPalabra) {
  Conversacion c = conversacion_con({"García Ruiz", "Pons"});
  struct Caso {
    const char* texto;
    std::vector<std::string> esperados;
  };
  const Caso casos[] = {
      {"los garcía ruizs vinieron", {"garcía ruiz/243"}},
      {"los ponss vinieron", {}},  // a one-word term takes no plural s
      {"el perro de pons's", {"pons/243"}},
      {"el perro de PONS'S", {"PONS/243"}},
      {"los garcía ruizS vinieron", {}},  // only a small s is a plural
  };
  for (const Caso& caso : casos) EXPECT_EQ(terminos_en(c, caso.texto), caso.esperados) << caso.texto;
}

// A word of ASCII letters and digits alone is let go by the first two letters, the last letter
// and the length of the terms' first words, and its other words are compared as they stand: a
// word that shares all of them but one with a first word is no term, and one that differs only
// in capitals, or in a plural s after a term of several words, still is, as is one that an
// inner sign joins, which is folded.
TEST(TerminosDeLaConversacion, LaFormaDeUnaPalabraNoEscondeNiConfunde) {
  Conversacion c = conversacion_con({"Anna Ruiz Pons", "R2d2", "Zoe"});
  struct Caso {
    const char* texto;
    std::vector<std::string> esperados;
  };
  const Caso casos[] = {
      {"vi a ANNA ruiz PONS ayer", {"ANNA ruiz PONS/243"}},
      {"aina ruiz pons, anda ruiz pons, annas ruiz pons", {}},
      {"anna ruix pons, anna ruiz pont, anna ruiz ponsS", {}},
      {"anna ruiz ponss y Anna Ruiz Pons's", {"anna ruiz pons/243", "Anna Ruiz Pons/243"}},
      {"r2d2 y R2D2 y r2d3 y r2dd2", {"r2d2/243", "R2D2/243"}},
      {"zoe, ZOE, zoes, zoa y zo-e", {"zoe/243", "ZOE/243", "zo-e/243"}},
  };
  for (const Caso& caso : casos) EXPECT_EQ(terminos_en(c, caso.texto), caso.esperados) << caso.texto;
}

TEST(TerminosDeLaConversacion, UnNombreDeSesionCedeAnteLoQueLasReglasHallaron) {
  Conversacion c = conversacion_con({"Ana Ruiz"});
  c.almacen.nombres_de_sesion.insert(plegar_a_palabras("Ana Ruiz"));
  const std::string texto = "Contrato con Ana Ruiz SL y con Ana Ruiz.";
  const Tramo empresa = sobre(texto, "Ana Ruiz SL", categoria::kOrganizacion);
  EXPECT_THAT(terminos_en(c, texto, {empresa}), ElementsAre("Ana Ruiz SL/237", "Ana Ruiz/243"));

  // The same name, not a session name, stands against the company and the settlement decides.
  Conversacion sin_sesion = conversacion_con({"Ana Ruiz"});
  std::vector<Tramo> tramos = {empresa};
  anadir_terminos_de_la_conversacion(sin_sesion, texto, tramos);
  EXPECT_EQ(tramos.size(), 2u);
  EXPECT_EQ(tramos[1].inicio, texto.rfind("Ana Ruiz"));
}

TEST(TerminosDeLaConversacion, SeAmpliaSobrePalabrasVecinasDelNombre) {
  struct Caso {
    std::string nombre;
    std::string texto;
    std::vector<std::string> esperados;
  };
  const Caso casos[] = {
      {"just the term", "ayer vino López a casa", {"López/243"}},
      {"leftwards and rightwards", "ayer vino Juan López Ruiz.", {"Juan López Ruiz/243"}},
      {"three words at most", "ayer Pedro Juan Carlos Luis López firmó", {"Juan Carlos Luis López/243"}},
      {"a common word opening the sentence is no name",
       "Firmó López el contrato y luego firmó Eva.", {"López/243"}},
      {"the same word capitalised only there may be one", "Roberto López firmó.", {"Roberto López/243"}},
      {"a first word seen before two surnames is no sure part of either",
       "vino Juan López y luego Juan Pérez", {"López/243"}},
      {"a stop word is not taken in", "el paciente: Paciente López llegó", {"López/243"}},
      {"nor is a street word", "viu al Carrer López", {"López/243"}},
      {"two spaces are a gap", "ayer vino Juan  López", {"López/243"}},
      {"nor are a tab and a comma", "Juan\tLópez, Ruiz", {"López/243"}},
      {"a no-break space is a space", "ayer vino Juan\u00A0López\u00A0Ruiz", {"Juan\u00A0López\u00A0Ruiz/243"}},
      {"at the text's edges", "López", {"López/243"}},
  };
  for (const Caso& caso : casos) {
    Conversacion c = conversacion_con({"López"});
    EXPECT_EQ(terminos_en(c, caso.texto), caso.esperados) << caso.nombre;
  }
}

TEST(TerminosDeLaConversacion, LaAmpliacionNoEntraEnTramosAnteriores) {
  Conversacion c = conversacion_con({"López"});
  const std::string texto = "vino Acme Juan López Pons";
  // Acme was found before; Pons is not a span. The term grows over Juan and Pons only.
  EXPECT_THAT(terminos_en(c, texto, {sobre(texto, "Acme", categoria::kOrganizacion)}),
              ElementsAre("Acme/237", "Juan López Pons/243"));
}

TEST(TerminosDeLaConversacion, UnApellidoConocidoIYUnaPalabraCapitalizadaSonUnaPersona) {
  Conversacion c = conversacion_con({"Joan Puig"});
  const std::string texto = "ho signa Joan Puig i Ferrer.";
  EXPECT_THAT(terminos_en(c, texto), ElementsAre("Joan Puig i Ferrer/236"));
  // An earlier person span just on the second surname goes.
  EXPECT_THAT(terminos_en(c, texto, {sobre(texto, "Ferrer", categoria::kPersona)}), ElementsAre("Joan Puig i Ferrer/236"));
  // Another span on it stops the join.
  EXPECT_THAT(terminos_en(c, texto, {sobre(texto, "Ferrer", categoria::kOrganizacion)}),
              ElementsAre("Joan Puig/243", "Ferrer/237"));
}

TEST(TerminosDeLaConversacion, UnTramoAnteriorDentroDeUnTerminoTomaSuRango) {
  Conversacion c = conversacion_con({"Ana María"});
  struct Caso {
    const char* texto;
    uint8_t categoria;
    std::vector<std::string> esperados;
  };
  const Caso casos[] = {
      // Both then cover the whole name; the settlement keeps the one of higher priority.
      {"vino ana maría ayer", categoria::kPendiente, {"ana maría/234"}},
      {"vino ana maría ayer", categoria::kPersona, {"ana maría/236"}},
      // The term runs over a comma, which the older span does not take in.
      {"vino ana, maría ayer", categoria::kPendiente, {"maría/234"}},
  };
  for (const Caso& caso : casos)
    EXPECT_EQ(terminos_en(c, caso.texto, {sobre(caso.texto, "maría", caso.categoria)}), caso.esperados) << caso.texto;

  // Each older span looks for the match around it among all the matches of the text.
  Conversacion dos = conversacion_con({"Ana María", "Eva Pons"});
  const std::string varios = "vino ana maría, luego eva pons";
  EXPECT_THAT(terminos_en(dos, varios, {sobre(varios, "pons", categoria::kPendiente), sobre(varios, "ana", categoria::kPendiente)}),
              ElementsAre("ana maría/234", "eva pons/234"));

  // Older spans far apart in the text and out of its order each still find their own match.
  std::string muchos;
  std::vector<size_t> donde;
  for (size_t k = 0; k < 14; ++k) {
    muchos += k == 0 ? "vino " : ", luego ";
    donde.push_back(muchos.size() + 4);  // "pons" of the k-th "eva pons"
    muchos += "eva pons";
  }
  std::vector<Tramo> anteriores;
  for (const size_t k : {11, 1, 12, 13, 0})
    anteriores.push_back({donde[k], donde[k] + 4, categoria::kPendiente, 1, 0});
  std::vector<std::string> esperados(14, "eva pons/243");
  for (const size_t k : {11, 1, 12, 13, 0}) esperados[k] = "eva pons/234";
  EXPECT_EQ(terminos_en(dos, muchos, anteriores), esperados);

  // A span that the wider range would swallow keeps the older one where it is.
  const std::string texto = "vino ana maría ayer";
  EXPECT_THAT(terminos_en(c, texto, {sobre(texto, "maría", categoria::kPendiente), sobre(texto, "ana", categoria::kPendiente)}),
              ElementsAre("ana/234", "maría/234"));
}

TEST(TerminosDeLaConversacion, DetectarEncuentraElNombreDeLaConversacion) {
  Conversacion c = conversacion_con_nombre_aprendido("Ana María López Ruiz");
  const std::string texto = "ayer vino ana maría lópez ruiz y hoy el hijo de López Ruiz's";
  const ResultadoDeLaDeteccion r = detectar(llamada(), c, texto, {});
  std::vector<std::string> nombres;
  for (const Tramo& t : r.reglas.tramos)
    if (t.categoria == categoria::kRecordado) nombres.push_back(texto.substr(t.inicio, t.fin - t.inicio));
  EXPECT_THAT(nombres, ElementsAre("ana maría lópez ruiz", "López Ruiz"));
  EXPECT_THAT(r.salida, ::testing::MatchesRegex("ayer vino \\[PERSON_[0-9]+\\] y hoy el hijo de \\[PERSON_[0-9]+\\]'s"));
}

TEST(TerminosDeLaConversacion, DetectarUneElSegundoApellidoEnUnaPersona) {
  Conversacion c = conversacion_con({"Joan Puig"});
  const std::string texto = "Ho signa Joan Puig i Ferrer.";
  const ResultadoDeLaDeteccion r = detectar(llamada(), c, texto, {});
  EXPECT_EQ(r.salida, "Ho signa [PERSON_1].");
  ASSERT_EQ(r.reglas.tramos.size(), 1u);
  EXPECT_EQ(r.reglas.tramos[0].categoria, categoria::kPersona);
}

}  // namespace
}  // namespace motor
