#include "motor/reglas/reconocedores/indice_del_documento.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace motor {
namespace {

// An index that has been asked so much that it answers from its built sets, never by
// searching the text: the answers of a fresh index must be the same.
constexpr int kPreguntasDeRelleno = 64;

// Asks as many acronyms the texts below never write as the index searches for: the next
// question is answered from an index.
IndiceDelDocumento& sin_busquedas_de_siglas(IndiceDelDocumento& i) {
  for (char a = 'A'; a < 'A' + kPreguntasDeRelleno / 8; ++a)
    for (char b = 'A'; b < 'A' + 8; ++b) i.tiene_sigla(std::string{'Q', a, b});
  return i;
}

IndiceDelDocumento& con_palabras_construidas(IndiceDelDocumento& i) {
  // A word past ASCII is never searched for: it builds the set at once.
  i.aparece_como_palabra("\u00F1u");
  return i;
}

TEST(IndiceDelDocumento, PalabrasSueltasIgualesBuscadasOConstruidas) {
  const struct Caso {
    std::string texto, palabra;
    bool suelta;
  } casos[] = {
      {"Vende ONU y onu.", "onu", true},
      {"onu es", "onu", true},
      {"la onu", "onu", true},
      {"x.onu dijo", "onu", false},
      {"la onu-b dijo", "onu", false},
      {"la onu- dijo", "onu", true},
      {"la onu-", "onu", true},
      {"la onu-\u00E9 dijo", "onu", false},
      {"la onu.\u00E9", "onu", false},
      {"la onu@x dijo", "onu", false},
      {"la onu, dijo", "onu", true},
      {"la onu(x dijo", "onu", true},
      {"la onu\u00E9 dijo", "onu", false},
      {"la onu\u00AB dijo", "onu", true},
      {"la\u00A0onu dijo", "onu", true},
      {"la \u00ABonu\u00BB dijo", "onu", false},
      {"la onus dijo", "onu", false},
      {"la onu dijo", "ONU", false},
      {"a onu\tb", "onu", true},
      {"una x-onu y onu2 y onu", "onu", true},
      {"una x-onu y onu2", "onu", false},
      {"vende a&b hoy", "a&b", true},
      {"vende a&b hoy", "a", true},
      {"vende xa&b hoy", "a", false},
      {"fin " + std::string(64, 'k'), std::string(64, 'k'), true},
      {"fin " + std::string(65, 'k'), std::string(64, 'k'), false},
      {std::string(70, 'k') + " y", std::string(64, 'k'), false},
      {"fin " + std::string(65, 'k'), std::string(65, 'k'), false},
      {"la onu", "", false},
      // The word's first byte everywhere: the search goes on past many false starts.
      {std::string(300, 'o') + " onu", "onu", true},
      {std::string(300, 'o') + "nu onus", "onu", false},
  };
  for (const Caso& c : casos) {
    IndiceDelDocumento buscada(c.texto);
    EXPECT_EQ(buscada.aparece_como_palabra(c.palabra), c.suelta) << c.texto << " / " << c.palabra;
    IndiceDelDocumento construida(c.texto);
    EXPECT_EQ(con_palabras_construidas(construida).aparece_como_palabra(c.palabra), c.suelta)
        << c.texto << " / " << c.palabra;
  }
}

TEST(IndiceDelDocumento, SiglasIgualesBuscadasOConstruidas) {
  const struct Caso {
    std::string texto, sigla;
    bool escrita;
  } casos[] = {
      {"La ONU dijo", "ONU", true},
      {"La (ONU). dijo", "ONU", true},
      {"La x(ONU) dijo", "ONU", false},
      {"La ONUx dijo", "ONU", false},
      {"La \u00ABONU\u00BB dijo", "ONU", true},
      {"La \u201CONU\u201D", "ONU", true},
      {"La onu dijo", "ONU", false},
      {"Vende A&B.", "A&B", true},
      {"ONUS y ONU", "ONU", true},
      {"ONUS y ONU-B", "ONU", false},
      {"Dijo O y no m\u00E1s", "O", false},
      {"\u00C9l dijo \u00C9T\u00C9.", "\u00C9T\u00C9", true},
      {"La\u00A0ONU\u00A0dijo", "ONU", true},
      {"La G7 dijo", "G7", false},
      {"La OCDE2025 dijo", "OCDE2025", false},
      {std::string(300, 'O') + " ONU.", "ONU", true},
      {std::string(300, 'O') + "NU ONUS", "ONU", false},
      // Pieces longer than a block of eight bytes, and bytes below '!' that are no white space.
      {"Representantes\x0B(ONU).\x0C" "dijeron", "ONU", true},
      {"Representantes ONU\x01 dijeron", "ONU", false},
      {"Representantes ONUESCO\x7F ONU\x0D", "ONU", true},
      // An acronym that opens with '&' or a sign, or whose piece holds small letters before it.
      {"Vende &AB hoy", "&AB", true},
      {"Vende \u00AB&AB\u00BB hoy", "&AB", true},
      {"Vende x&AB hoy", "&AB", false},
      {"Vende a.b.ONU hoy", "ONU", false},
      {"Vende ONU.onu ONU ya", "ONU", true},
      {"Vende ONUonu y ONU", "ONU", true},
      {"\u00C9T\u00C9", "\u00C9T\u00C9", true},
  };
  for (const Caso& c : casos) {
    IndiceDelDocumento buscada(c.texto);
    EXPECT_EQ(buscada.tiene_sigla(c.sigla), c.escrita) << c.texto << " / " << c.sigla;
    IndiceDelDocumento construida(c.texto);
    construida.construir_siglas();
    EXPECT_EQ(construida.tiene_sigla(c.sigla), c.escrita) << c.texto << " / " << c.sigla;
    // Gathered from the runs the lower-case words' walk read, or from the runs' index.
    IndiceDelDocumento tras_minusculas(c.texto);
    tras_minusculas.por_minusculas([](std::string_view) {});
    tras_minusculas.construir_siglas();
    EXPECT_EQ(tras_minusculas.tiene_sigla(c.sigla), c.escrita) << c.texto << " / " << c.sigla;
    IndiceDelDocumento tras_corridas(c.texto);
    for (int k = 0; k <= kPreguntasDeRelleno; ++k) tras_corridas.por_apariciones("zq", [](size_t) { return true; });
    tras_corridas.construir_siglas();
    EXPECT_EQ(tras_corridas.tiene_sigla(c.sigla), c.escrita) << c.texto << " / " << c.sigla;
    // Or from the runs read for them, in a text that is to build its lower-case words' set.
    IndiceDelDocumento previsto(c.texto);
    previsto.prever_nombres(100000);
    previsto.construir_siglas();
    EXPECT_EQ(previsto.tiene_sigla(c.sigla), c.escrita) << c.texto << " / " << c.sigla;
    // Or, the searches spent, from the places of the acronym's run in the runs' index, built
    // for the question in such a text or built before it.
    IndiceDelDocumento por_corridas(c.texto);
    por_corridas.prever_nombres(100000);
    EXPECT_EQ(sin_busquedas_de_siglas(por_corridas).tiene_sigla(c.sigla), c.escrita) << c.texto << " / " << c.sigla;
    IndiceDelDocumento indexado(c.texto);
    for (int k = 0; k <= kPreguntasDeRelleno; ++k) indexado.por_apariciones("zq", [](size_t) { return true; });
    EXPECT_EQ(sin_busquedas_de_siglas(indexado).tiene_sigla(c.sigla), c.escrita) << c.texto << " / " << c.sigla;
  }
}

// One index asked many words, again and again, past the few it searches for: each answer is
// the one a fresh index gives.
TEST(IndiceDelDocumento, PreguntasRepetidasDanLaRespuestaDeUnIndiceNuevo) {
  const std::string texto = "La ONU y la OTAN (OEA). onu, otan- oea-x UE BCE FMI, ue fmi@x";
  const std::vector<std::string> palabras = {"onu", "otan", "onu", "oea", "otan", "ue",  "bce", "fmi",
                                             "onu", "ue",   "xyz", "fmi", "bce", "oea", "onu"};
  const std::vector<std::string> siglas = {"ONU", "OTAN", "ONU", "OEA", "OTAN", "UE", "BCE", "FMI",
                                           "ONU", "XYZ",  "UE",  "FMI", "OEA",  "BCE", "ONU"};
  IndiceDelDocumento muchas(texto);
  for (size_t k = 0; k < palabras.size(); ++k) {
    IndiceDelDocumento nuevo(texto);
    EXPECT_EQ(muchas.aparece_como_palabra(palabras[k]), nuevo.aparece_como_palabra(palabras[k])) << k;
    IndiceDelDocumento nueva(texto);
    EXPECT_EQ(muchas.tiene_sigla(siglas[k]), nueva.tiene_sigla(siglas[k])) << k;
  }
  IndiceDelDocumento una(texto);
  EXPECT_EQ(una.aparece_como_palabra("onu"), true);
  EXPECT_EQ(una.aparece_como_palabra("otan"), true);
  EXPECT_EQ(una.aparece_como_palabra("oea"), false);
  EXPECT_EQ(una.aparece_como_palabra("fmi"), false);
  EXPECT_EQ(una.tiene_sigla("OEA"), true);
  EXPECT_EQ(una.tiene_sigla("FMI"), true);
  EXPECT_EQ(una.tiene_sigla("XYZ"), false);
}

std::vector<size_t> apariciones(IndiceDelDocumento& i, std::string_view corrida, size_t hasta = SIZE_MAX) {
  std::vector<size_t> r;
  i.por_apariciones(corrida, [&](size_t p) {
    r.push_back(p);
    return r.size() < hasta;
  });
  return r;
}

TEST(IndiceDelDocumento, PalabrasEnMinusculaPlegadasUnaVezCadaUna) {
  IndiceDelDocumento i(
      "pe\u00F1a y Pe\u00F1a, la casa la casa abc123 \u00C1rbol \u00E1rbol x_y pe\u00F1a PE\u00D1A "
      "casas casa\u00F1o 9uno");
  std::vector<std::string> palabras;
  i.por_minusculas([&](std::string_view plegada) { palabras.emplace_back(plegada); });
  EXPECT_THAT(palabras, ::testing::UnorderedElementsAre("pena", "y", "la", "casa", "abc123", "arbol", "x", "casas",
                                                         "casano"));
  // The same once the runs are indexed first, with the walk's kept runs out of play.
  IndiceDelDocumento tras_corridas(i.texto());
  for (int k = 0; k < kPreguntasDeRelleno; ++k) apariciones(tras_corridas, "zq");
  apariciones(tras_corridas, "casa");
  std::vector<std::string> despues;
  tras_corridas.por_minusculas([&](std::string_view plegada) { despues.emplace_back(plegada); });
  EXPECT_THAT(despues, ::testing::UnorderedElementsAreArray(palabras));
  // Each is found by its fold, whether or not its runs were written as they fold, and
  // nothing else is.
  for (IndiceDelDocumento* indice : {&i, &tras_corridas}) {
    for (const std::string& p : palabras) EXPECT_TRUE(indice->tiene_minuscula(p)) << p;
    for (std::string_view otra : {"pe\u00F1a", "Pena", "arbo", "casan", "uno", "9uno", ""})
      EXPECT_FALSE(indice->tiene_minuscula(otra)) << otra;
  }
}

TEST(IndiceDelDocumento, PalabrasEnMinusculaIgualesBuscadasOConstruidas) {
  const struct Caso {
    std::string texto, plegada;
    bool escrita;
  } casos[] = {
      {"la ferrox vende", "ferrox", true},
      {"la Ferrox vende", "ferrox", false},
      {"la fERROX vende", "ferrox", true},
      {"la ferroxa vende", "ferrox", false},
      {"la ferro vende", "ferrox", false},
      {"la xferrox vende", "ferrox", false},
      {"la 9ferrox vende", "ferrox", false},
      {"la \u00E9ferrox vende", "ferrox", false},
      {"la \u00C9ferrox vende", "ferrox", false},
      {"la \u00ABferrox\u00BB vende", "ferrox", true},
      {"la ferrox\u00E9 vende", "ferrox", false},
      {"la ferrox\u00AB vende", "ferrox", true},
      {"la f\u00E9rrox vende", "ferrox", true},
      {"la f\u00E9rroxa vende", "ferrox", false},
      {"la ferr\u00F6x-b vende", "ferrox", true},
      {"ferrox", "ferrox", true},
      {"ferro", "ferrox", false},
      {"la \u00E9rbol", "erbol", true},
      {"la \u00C1rbol", "arbol", false},
      {"la \u00E1rbol2", "arbol2", true},
      {"la abc123 x", "abc123", true},
      {"la 9uno x", "9uno", false},
      {"la x_y", "x", true},
      {"la \u00E1rbol", "", false},
      {"la ferrox \xE2\x80", "ferrox", true},
      {std::string(300, 'f') + " ferrox", "ferrox", true},
      {std::string(300, 'f') + "errox ferroxa", "ferrox", false},
  };
  for (const Caso& c : casos) {
    IndiceDelDocumento buscado(c.texto);
    EXPECT_EQ(buscado.tiene_minuscula(c.plegada), c.escrita) << c.texto << " / " << c.plegada;
    IndiceDelDocumento construido(c.texto);
    construido.por_minusculas([](std::string_view) {});
    EXPECT_EQ(construido.tiene_minuscula(c.plegada), c.escrita) << c.texto << " / " << c.plegada;
    IndiceDelDocumento previsto(c.texto);
    previsto.prever_nombres(100000);
    EXPECT_EQ(previsto.tiene_minuscula(c.plegada), c.escrita) << c.texto << " / " << c.plegada;
    // Gathered from the runs that the acronyms' walk kept.
    IndiceDelDocumento tras_siglas(c.texto);
    tras_siglas.prever_nombres(100000);
    tras_siglas.construir_siglas();
    EXPECT_EQ(tras_siglas.tiene_minuscula(c.plegada), c.escrita) << c.texto << " / " << c.plegada;
    // Gathered from the runs that the runs' index kept as it read them.
    IndiceDelDocumento tras_corridas(c.texto);
    for (int k = 0; k <= kPreguntasDeRelleno; ++k) tras_corridas.por_apariciones("zq", [](size_t) { return true; });
    tras_corridas.prever_nombres(100000);
    EXPECT_EQ(tras_corridas.tiene_minuscula(c.plegada), c.escrita) << c.texto << " / " << c.plegada;
  }
  // The search reads the text thirty-two places at a time, by the fold's first three bytes: a
  // word at every offset of a block, its third letter a capital, past ASCII or another one,
  // gives what the set gives.
  for (const std::string palabra : {"feRrox", "fe\u0155rox", "ferrox", "fer", "fe", "ferrax", "fE\u00F1x"})
    for (size_t desde = 0; desde < 70; ++desde) {
      const std::string texto = std::string(desde, 'x') + " la " + palabra + " vende " + std::string(40, 'y');
      for (std::string_view plegada : {"ferrox", "fer", "fe", "fex", "fenx"}) {
        IndiceDelDocumento buscado(texto), construido(texto);
        construido.por_minusculas([](std::string_view) {});
        EXPECT_EQ(buscado.tiene_minuscula(plegada), construido.tiene_minuscula(plegada)) << texto << " / " << plegada;
      }
    }
  // Not well-formed, where a byte past ASCII swallows the letters after it: the same answers.
  for (const std::string texto : {"la \xC3" "ferrox y \xC3" "a", "la f\xC3" "errox", "la \x80" "ferrox",
                                  "la ferrox\xC3", "la \xE2\x80" "ferrox"})
    for (std::string_view plegada : {"ferrox", "errox", "rrox", "la", "a"}) {
      IndiceDelDocumento buscado(texto), construido(texto);
      construido.por_minusculas([](std::string_view) {});
      EXPECT_EQ(buscado.tiene_minuscula(plegada), construido.tiene_minuscula(plegada)) << texto << " / " << plegada;
    }
  // Many questions of one text: the later ones are answered by the set.
  IndiceDelDocumento i("la f\u00E9rrox y \u00E1rbol");
  for (int k = 0; k < kPreguntasDeRelleno; ++k) EXPECT_FALSE(i.tiene_minuscula("zq" + std::to_string(k)));
  EXPECT_TRUE(i.tiene_minuscula("ferrox"));
  EXPECT_TRUE(i.tiene_minuscula("arbol"));
  // A text with many runs that open past ASCII builds the set.
  std::string muchas;
  for (int k = 0; k < 100; ++k) muchas += "\u00E9" + std::to_string(k) + " ";
  muchas += "ferrox";
  IndiceDelDocumento j(muchas);
  EXPECT_TRUE(j.tiene_minuscula("e42"));
  EXPECT_TRUE(j.tiene_minuscula("ferrox"));
  EXPECT_FALSE(j.tiene_minuscula("e100"));
}

TEST(IndiceDelDocumento, AparicionesIgualesBuscadasOConstruidas) {
  const struct Caso {
    std::string texto, corrida;
    std::vector<size_t> posiciones;
  } casos[] = {
      {"P\u00E9rez y P\u00E9rezg\u00F3mez, P\u00E9rez.", "P\u00E9rez", {0, 23}},
      {"xP\u00E9rez P\u00E9rez2 \u00E9P\u00E9rez", "P\u00E9rez", {}},
      {"aaaa aa aaa aa", "aa", {5, 12}},
      {"Ferrox-Ferrox.Ferrox", "Ferrox", {0, 7, 14}},
      {"Ferrox Group", "Ferrox Group", {}},
      {"Ferrox Group", "", {}},
      {std::string(100, 'a') + " aa " + std::string(100, 'a') + " aa", "aa", {101, 205}},
      // Runs alike in their first eight bytes and length, or short near the text's end.
      {"abcdefgh1 abcdefgh2 abcdefgh1", "abcdefgh1", {0, 20}},
      {"abcdefgh1 abcdefgh2 abcdefgh1", "abcdefgh2", {10}},
      {"Gil Gila Gil", "Gil", {0, 9}},
      {"Gil\u00F1 Gil Gil", "Gil", {6, 10}},
  };
  for (const Caso& c : casos) {
    IndiceDelDocumento buscada(c.texto);
    EXPECT_EQ(apariciones(buscada, c.corrida), c.posiciones) << c.texto << " / " << c.corrida;
    IndiceDelDocumento construida(c.texto);
    for (int k = 0; k < kPreguntasDeRelleno; ++k) apariciones(construida, "zq");
    EXPECT_EQ(apariciones(construida, c.corrida), c.posiciones) << c.texto << " / " << c.corrida;
    // Built from the runs that the walk for the lower-case words kept.
    IndiceDelDocumento tras_minusculas(c.texto);
    tras_minusculas.por_minusculas([](std::string_view) {});
    for (int k = 0; k < kPreguntasDeRelleno; ++k) apariciones(tras_minusculas, "zq");
    EXPECT_EQ(apariciones(tras_minusculas, c.corrida), c.posiciones) << c.texto << " / " << c.corrida;
    // Or that the acronyms' walk kept.
    IndiceDelDocumento tras_siglas(c.texto);
    tras_siglas.prever_nombres(100000);
    tras_siglas.construir_siglas();
    for (int k = 0; k < kPreguntasDeRelleno; ++k) apariciones(tras_siglas, "zq");
    EXPECT_EQ(apariciones(tras_siglas, c.corrida), c.posiciones) << c.texto << " / " << c.corrida;
  }
  // The walk stops where the caller says.
  IndiceDelDocumento i("Ferrox-Ferrox.Ferrox");
  EXPECT_EQ(apariciones(i, "Ferrox", 2), (std::vector<size_t>{0, 7}));
}

// The runs' index reads the text sixteen bytes at a time: a run that crosses a block's edge,
// touches a character past ASCII, fills a block or ends the text is found where the search
// finds it, at every offset of a block.
TEST(IndiceDelDocumento, CorridasIgualesEnCualquierLugarDeUnBloque) {
  const std::string colas[] = {
      "ab9 \u00E9ab9 ab9\u00E9 ab9",
      "ab9,ab9" + std::string(13, 'x') + " ab9",
      "Ab9-" + std::string(16, 'z') + " zz\u00F1zz ab9",
      "\u00C1\u00C1 ab9\u00B7ab9 9 ab9",
  };
  for (size_t desde = 0; desde < 40; ++desde)
    for (const std::string& cola : colas) {
      const std::string texto = std::string(desde, '.') + cola;
      for (const std::string_view corrida : {"ab9", "\u00E9ab9", "ab9\u00E9", "zz\u00F1zz", "zzzzzzzzzzzzzzzz",
                                             "\u00C1\u00C1", "9", "Ab9"}) {
        IndiceDelDocumento buscada(texto), construida(texto);
        for (int k = 0; k < kPreguntasDeRelleno; ++k) apariciones(construida, "zq");
        EXPECT_EQ(apariciones(construida, corrida), apariciones(buscada, corrida)) << texto << " / " << corrida;
      }
    }
  // A run that ends the text, and a text of none.
  const std::string texto_al_final = std::string(20, ' ') + "ab9 x ab9";  // the index keeps a view of it
  IndiceDelDocumento al_final(texto_al_final);
  for (int k = 0; k < kPreguntasDeRelleno; ++k) apariciones(al_final, "zq");
  EXPECT_EQ(apariciones(al_final, "ab9"), (std::vector<size_t>{20, 26}));
  IndiceDelDocumento vacio("");
  for (int k = 0; k < kPreguntasDeRelleno; ++k) apariciones(vacio, "zq");
  EXPECT_EQ(apariciones(vacio, "ab9"), std::vector<size_t>{});
}

std::vector<size_t> apariciones_del_nombre(IndiceDelDocumento& i, std::string_view nombre) {
  std::vector<size_t> r;
  i.por_apariciones_del_nombre(nombre, [&](size_t p) {
    r.push_back(p);
    return true;
  });
  return r;
}

// A name is found where its first run stands whole and the text goes on with the rest of it,
// whichever of its runs the built index walks.
TEST(IndiceDelDocumento, AparicionesDeUnNombreIgualesPorCualquieraDeSusCorridas) {
  const std::string muchos_talleres = [] {
    std::string t;
    for (int k = 0; k < 30; ++k) t += "Talleres Gil, ";
    return t + "xTalleres Ruiz. Talleres Ruiz2 Talleres Ruiz Talleres Ruizo";
  }();
  const struct Caso {
    std::string texto, nombre;
    std::vector<size_t> posiciones;
  } casos[] = {
      {muchos_talleres, "Talleres Ruiz", {436, 451, 465}},
      {muchos_talleres, "Talleres Ruiz ", {451}},
      {muchos_talleres, "Ruiz. Talleres", {430}},
      {"Gil Ruiz, Gil Ruiz; Gil Ruizo, Gil Ruiz,", "Gil Ruiz, ", {0}},
      {"Ruiz, Gil Ruiz, Gil Gil", "Gil Ruiz, ", {6}},
      {"Gil Gil Gil Ana Gil Gil", "Gil Gil", {0, 4, 16}},
      {"a.b.c a.b.c", "a.b.c", {0, 6}},
      {"M\u00FCller Bau GmbH y M\u00FCller Bau AG", "M\u00FCller Bau", {0, 19}},
      {"Bau M\u00FCller Bau M\u00FCllerin", "Bau M\u00FCller", {0, 12}},
      {"Ana\u00A0Ruiz y Ana\u00A0Ruiz", "Ana\u00A0Ruiz", {0, 12}},
      {"Ana Ruiz y Ana Ruiz", "Ana Zuiz", {}},
      {"Ana Ruiz y Ana Ruiz ", "Ana Zuiz ", {}},
      {"Ana Ruiz", "Ana Ruiz y mucho m\u00E1s", {}},
  };
  for (const Caso& c : casos) {
    IndiceDelDocumento buscada(c.texto);
    EXPECT_EQ(apariciones_del_nombre(buscada, c.nombre), c.posiciones) << c.texto << " / " << c.nombre;
    IndiceDelDocumento construida(c.texto);
    for (int k = 0; k <= kPreguntasDeRelleno; ++k) apariciones(construida, "zq");
    EXPECT_EQ(apariciones_del_nombre(construida, c.nombre), c.posiciones) << c.texto << " / " << c.nombre;
    IndiceDelDocumento tras_minusculas(c.texto);
    tras_minusculas.por_minusculas([](std::string_view) {});
    for (int k = 0; k <= kPreguntasDeRelleno; ++k) apariciones(tras_minusculas, "zq");
    EXPECT_EQ(apariciones_del_nombre(tras_minusculas, c.nombre), c.posiciones) << c.texto << " / " << c.nombre;
  }
}

}  // namespace
}  // namespace motor
