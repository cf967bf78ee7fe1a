#include "motor/deteccion/valores_listados.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "motor/deteccion/ejecucion.h"
#include "motor/deteccion/etapas.h"
#include "motor/deteccion/solapes.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/transversales/nombres_de_correos_y_repetidos.h"

namespace motor {
namespace {

using A = AccionDeCategoria;
using ::testing::ElementsAre;
using Rangos = std::vector<std::pair<uint64_t, uint64_t>>;
// (start, end, code, confidence) of the spans appended.
using Anadidos = std::vector<std::tuple<uint64_t, uint64_t, int, int>>;

Conversacion conversacion_nueva() { return Conversacion{perfil_por_defecto(), AlmacenDeMarcadores(claves_frescas(kTablasDelAlmacen))}; }

Rangos exactos(std::string_view texto, std::string valor) {
  std::vector<Tramo> tramos;
  const std::vector<std::string> lista = {std::move(valor)};
  buscar_valores_exactos(texto, tramos, lista, categoria::kIdentificador);
  Rangos r;
  for (const Tramo& t : tramos) {
    EXPECT_EQ(t.categoria, categoria::kIdentificador);
    EXPECT_EQ(t.confianza, 1);
    r.emplace_back(t.inicio, t.fin);
  }
  return r;
}

Anadidos anadidos(const std::vector<Tramo>& tramos, size_t desde) {
  Anadidos r;
  for (size_t i = desde; i < tramos.size(); ++i)
    r.emplace_back(tramos[i].inicio, tramos[i].fin, tramos[i].categoria, tramos[i].confianza);
  return r;
}

Anadidos por_categoria(const Conversacion& c, std::string_view texto, std::vector<Tramo> tramos,
                       const std::vector<ValorListado>& lista) {
  const size_t antes = tramos.size();
  buscar_valores_por_categoria(c, texto, tramos, lista);
  return anadidos(tramos, antes);
}

TEST(ValoresListados, ExactValuesAreFoundUnlessALongerNumberContinuesThem) {
  struct Caso {
    std::string texto, valor;
    Rangos rangos;
  };
  const std::vector<Caso> casos = {
      {"ref 4521 ok", "4521", {{4, 8}}},
      {"ref 12-4521", "4521", {}},                 // a digit before, across a hyphen
      {"4521. 7 más", "4521", {}},                 // a dot and a digit after
      {"7\xC2\xA0" "4521", "4521", {}},            // across a no-break space
      {"7\xE2\x80\xAF" "4521", "4521", {}},        // across a narrow no-break space
      {"tel 12/4521", "4521", {{7, 11}}},          // a slash joins no number
      {"x4521y", "4521", {{1, 5}}},                // no word boundary is asked for
      {"4521 y 4521", "4521", {{0, 4}, {7, 11}}},
      {"aaaa", "aa", {{0, 2}, {2, 4}}},            // occurrences of one value never overlap
      {"Ab", "ab", {}},                            // byte for byte
      {"ref 4521", "", {}},
  };
  for (const Caso& c : casos) EXPECT_EQ(exactos(c.texto, c.valor), c.rangos) << c.texto << " / " << c.valor;
}

// Several strings in one list: each in list order takes its own occurrences left to right,
// whatever the others share with it (a first byte, a prefix, a one-byte string, overlaps).
TEST(ValoresListados, ExactValuesOfOneListComeByStringThenPosition) {
  const std::vector<std::string> lista = {"4521", "45", "x", "", "aa", "21,", "aa"};
  std::vector<Tramo> tramos;
  buscar_valores_exactos("x,4521,45;aaa|x;4521", tramos, lista, categoria::kTelefono);
  // A digit goes on after "45" in "4521" and after "21,"; "aaa" holds one "aa", not two.
  constexpr int k = categoria::kTelefono;
  EXPECT_EQ(anadidos(tramos, 0),
            (Anadidos{{2, 6, k, 1}, {16, 20, k, 1}, {7, 9, k, 1}, {0, 1, k, 1}, {14, 15, k, 1}, {10, 12, k, 1}, {10, 12, k, 1}}));
}

// Many strings that open with the same two bytes in a few lengths, one of them twice and one
// the start of others: each is found where it stands whole, and nowhere else.
TEST(ValoresListados, ManyStringsOfOnePairAreEachFoundWhereTheyStand) {
  std::vector<std::string> lista;
  for (int i = 10; i < 50; ++i) lista.push_back("ZQ-" + std::to_string(i));
  for (int i = 100; i < 105; ++i) lista.push_back("ZQ-" + std::to_string(i));
  lista.push_back("ZQ-1");
  lista.push_back("ZQ-42");
  std::vector<Tramo> tramos;
  // "ZQ-10" and "ZQ-1" stand inside "ZQ-103" and "ZQ-104", with a digit after them.
  buscar_valores_exactos("ZQ-42 y ZQ-17, ZQ-103 ZQ-7, ZQ-1; xZQ-49; ZQ-104", tramos, lista, categoria::kTelefono);
  constexpr int k = categoria::kTelefono;
  EXPECT_EQ(anadidos(tramos, 0), (Anadidos{{8, 13, k, 1},
                                           {0, 5, k, 1},
                                           {35, 40, k, 1},
                                           {15, 21, k, 1},
                                           {42, 48, k, 1},
                                           {28, 32, k, 1},
                                           {0, 5, k, 1}}));
}

// Strings of one pair and length that share their bytes well past the pair and stay alike
// for eight bytes more after them: a place whose bytes after the shared ones read as some
// string's is still no occurrence unless the shared ones are there too, and one of several
// alike is told from the others.
TEST(ValoresListados, StringsAlikePastTheirSharedBytesAreEachFoundWhereTheyStand) {
  std::vector<std::string> lista;
  for (int i = 10; i < 30; ++i) lista.push_back(std::string("QW-") + (i % 2 ? "a" : "b") + "-mismo-ocho-" + std::to_string(i));
  std::vector<Tramo> tramos;
  buscar_valores_exactos("QW-a-mismo-ocho-11, QWXa-mismo-ocho-13, QW-b-mismo-ocho-12 y QW-a-mismo-ocho-12.", tramos,
                         lista, categoria::kTelefono);
  constexpr int k = categoria::kTelefono;
  EXPECT_EQ(anadidos(tramos, 0), (Anadidos{{0, 18, k, 1}, {40, 58, k, 1}}));
}

// When every string has three bytes or more the walk steps over places by the bytes it reads
// ahead: no occurrence may be stepped over, at either end of the text, inside another
// string's occurrence or overlapping one of its own.
TEST(ValoresListados, LongStringsAreFoundWhereverTheyStand) {
  struct Caso {
    std::string texto;
    std::vector<std::string> lista;
    Anadidos esperados;
  };
  constexpr int k = categoria::kTelefono;
  const std::vector<Caso> casos = {
      {"zabcabcabxz abcab", {"abcab", "cabx", "bcabc"}, {{1, 6, k, 1}, {12, 17, k, 1}, {6, 10, k, 1}, {2, 7, k, 1}}},
      {"abcxxabc", {"abc"}, {{0, 3, k, 1}, {5, 8, k, 1}}},
      {"aaaab", {"aab", "aaab"}, {{2, 5, k, 1}, {1, 5, k, 1}}},
      {"ab", {"abc"}, {}},
      {"xyzxyzxy", {"zxy", "yzxyzxy"}, {{2, 5, k, 1}, {5, 8, k, 1}, {1, 8, k, 1}}},
  };
  for (const Caso& c : casos) {
    std::vector<Tramo> tramos;
    buscar_valores_exactos(c.texto, tramos, c.lista, categoria::kTelefono);
    EXPECT_EQ(anadidos(tramos, 0), c.esperados) << c.texto;
  }
}

TEST(ValoresListados, TheConfidenceIsTheLowestThatTheProfileCovers) {
  Perfil p = perfil_por_defecto();
  EXPECT_EQ(confianza_que_se_tapa(p, categoria::kCif), 0);    // clean at 2, suggest below
  EXPECT_EQ(confianza_que_se_tapa(p, categoria::kAuTarjetaPermiso), 1);   // suggest from 1, observe below
  EXPECT_EQ(confianza_que_se_tapa(p, categoria::kDni), 2);    // clean at 2, observe below
  p.propiedades = {PropiedadesDeCategoria::de(categoria::kFrAsociacion, 3, A::Limpiar, A::Observar),
                   PropiedadesDeCategoria::de(categoria::kFrSiren, 1, A::Avisar, A::Observar),
                   PropiedadesDeCategoria::de(categoria::kFrSiret, 1, A::Bloquear, A::Bloquear)};
  EXPECT_EQ(confianza_que_se_tapa(p, categoria::kFrAsociacion), 2);   // a threshold above 2 does not hold back the surest
  EXPECT_EQ(confianza_que_se_tapa(p, categoria::kFrSiren), std::nullopt);
  EXPECT_EQ(confianza_que_se_tapa(p, categoria::kFrSiret), std::nullopt);
  EXPECT_EQ(confianza_que_se_tapa(p, categoria::kPtLicencia), std::nullopt);  // no word: the default action, observe
  p.accion_por_defecto = A::Sugerir;
  EXPECT_EQ(confianza_que_se_tapa(p, categoria::kPtLicencia), 0);
}

TEST(ValoresListados, ValuesByCategoryStandAsWholeWordsUnderTheProfile) {
  Conversacion c = conversacion_nueva();
  const std::vector<ValorListado> lista = {{"Acme Iberia", categoria::kOrganizacion}};
  EXPECT_EQ(por_categoria(c, "(Acme Iberia), y Acme Iberia.", {}, lista),
            (Anadidos{{1, 12, categoria::kOrganizacion, 1}, {17, 28, categoria::kOrganizacion, 1}}));
  EXPECT_TRUE(por_categoria(c, "Acme Iberias", {}, lista).empty());
  EXPECT_TRUE(por_categoria(c, "SuperAcme Iberia", {}, lista).empty());

  // A Spanish code: searched only while the Spanish country group is on.
  const std::vector<ValorListado> espanola = {{"X1234567L", categoria::kCif}};
  EXPECT_EQ(por_categoria(c, "dni X1234567L", {}, espanola), (Anadidos{{4, 13, categoria::kCif, 0}}));
  c.contexto.grupos_de_paises = 1023u & ~2u;
  EXPECT_TRUE(por_categoria(c, "dni X1234567L", {}, espanola).empty());
  c.contexto.grupos_de_paises = 2u;
  EXPECT_EQ(por_categoria(c, "dni X1234567L", {}, espanola).size(), 1u);

  // A category the profile only observes is never searched.
  c.contexto.propiedades = {PropiedadesDeCategoria::de(categoria::kOrganizacion, 1, A::Observar, A::Observar)};
  EXPECT_TRUE(por_categoria(c, "Acme Iberia", {}, lista).empty());
}

// Each entry is searched as its own category is, whatever the entries of other categories
// around it say: with the Spanish group off, the Spanish codes go and the firm stays, and an
// empty entry of a searched category takes nothing.
TEST(ValoresListados, EntriesOfSeveralCategoriesAreEachSearchedByTheirOwn) {
  Conversacion c = conversacion_nueva();
  c.contexto.grupos_de_paises = 1023u & ~2u;
  const std::vector<ValorListado> lista = {{"X1234567L", categoria::kCif},
                                           {"", categoria::kOrganizacion},
                                           {"Acme Iberia", categoria::kOrganizacion},
                                           {"Y7654321M", categoria::kCif}};
  EXPECT_EQ(por_categoria(c, "X1234567L, Acme Iberia y Y7654321M", {}, lista),
            (Anadidos{{11, 22, categoria::kOrganizacion, 1}}));
}

TEST(ValoresListados, SpansAlreadyThereRefuseACandidateUnlessTheyGiveWay) {
  const Conversacion c = conversacion_nueva();
  const std::string texto = "Pago a Acme Iberia SL hoy";  // "Acme Iberia" is [7, 18)
  const std::vector<ValorListado> lista = {{"Acme Iberia", categoria::kOrganizacion}};
  struct Caso {
    const char* que;
    std::vector<Tramo> antes;
    bool aceptado;
  };
  const std::vector<Caso> casos = {
      {"nothing there", {}, true},
      {"inside a larger cuttable span", {{0, 25, categoria::kPendiente, 1, 0}}, true},
      {"a cuttable span over its start only", {{0, 10, categoria::kPendiente, 1, 0}}, false},
      {"over the start of a person", {{0, 10, categoria::kPersona, 1, 0}}, false},
      {"a larger span of its own code", {{7, 21, categoria::kOrganizacion, 1, 0}}, false},
      {"a span of its own code inside it", {{7, 11, categoria::kOrganizacion, 1, 0}}, true},
      {"a lower-priority span inside it", {{12, 18, categoria::kIdentificador, 1, 0}}, true},
      {"a higher-priority span inside it", {{12, 18, categoria::kClave, 1, 0}}, false},
      {"spans before and after", {{0, 4, categoria::kPersona, 1, 0}, {19, 21, categoria::kPersona, 1, 0}}, true},
      {"a long span reaching in behind a short one", {{0, 3, categoria::kPersona, 1, 0}, {1, 9, categoria::kPersona, 1, 0}}, false},
  };
  for (const Caso& k : casos)
    EXPECT_EQ(por_categoria(c, texto, k.antes, lista).size(), k.aceptado ? 1u : 0u) << k.que;
}

TEST(ValoresListados, OverlappingCandidatesAreAllAppendedByEntryThenPosition) {
  const Conversacion c = conversacion_nueva();
  const std::vector<ValorListado> lista = {{"Iberia Sur", 237}, {"Acme Iberia", categoria::kOrganizacion}};
  EXPECT_EQ(por_categoria(c, "Acme Iberia Sur, Iberia Sur", {}, lista),
            (Anadidos{{5, 15, categoria::kOrganizacion, 1}, {17, 27, categoria::kOrganizacion, 1}, {0, 11, categoria::kOrganizacion, 1}}));
}

TEST(ValoresListados, ACuttableSpanHoldingTwoListedValuesIsCutIntoThreeTrimmedPieces) {
  Conversacion c = conversacion_nueva();
  c.almacen.valores_exactos = {"600111222"};
  c.almacen.referencias_exactas = {"AB1234567X"};
  const std::string texto = "Datos: Ana Ruiz, 600111222; Calle Mayor 5 / AB1234567X. Fin del aviso";
  std::vector<Tramo> tramos = {{texto.find("Ana"), texto.size(), categoria::kPendiente, 2, 0}, {0, 5, categoria::kTermino, 1, 0}};
  ASSERT_TRUE(hay_valores_listados(c));
  anadir_valores_listados(c, texto, tramos);
  cortar_tramos_cortables(texto, tramos, 2);
  resolver_tramos_solapados(tramos);
  std::vector<std::string> vistos;
  for (const Tramo& t : tramos)
    vistos.push_back(texto.substr(t.inicio, t.fin - t.inicio) + "/" + std::to_string(t.categoria) + "/" +
                     std::to_string(t.confianza));
  EXPECT_THAT(vistos, ::testing::UnorderedElementsAre("Datos/242/1", "Ana Ruiz/234/2", "600111222/240/1",
                                                      "Calle Mayor 5/234/2", "AB1234567X/233/1",
                                                      "Fin del aviso/234/2"));
}

TEST(ValoresListados, AConversationWithoutListedValuesHasNothingToLookFor) {
  Conversacion c = conversacion_nueva();
  EXPECT_FALSE(hay_valores_listados(c));
  c.almacen.valores_recordados = {{"Acme Iberia", categoria::kOrganizacion}};
  EXPECT_TRUE(hay_valores_listados(c));
  std::vector<Tramo> tramos;
  anadir_valores_listados(c, "Acme Iberia y 600111222", tramos);
  EXPECT_EQ(anadidos(tramos, 0), (Anadidos{{0, 11, categoria::kOrganizacion, 1}}));
}


// The values by category and the remembered ones that the rules looked for again in this very
// text are read from that search; a value that can overlap itself, an exact one found inside
// a word, and every value of another text are searched as ever.
TEST(ValoresListados, ValuesTheRulesLookedForInThisTextAreReadFromTheirSearch) {
  const std::string texto =
      "AB1234567 xAB1234567 \xC3\xA9" "AB1234567 y zz9876543210 y ABAB-ABAB-ABAB Acme Iberia SL, AB1234567";
  Conversacion c = conversacion_nueva();
  c.almacen.referencias_exactas = {"9876543210"};
  c.almacen.valores_por_categoria = {{"AB1234567", categoria::kCif}, {"ABAB-ABAB", categoria::kCif}};
  c.almacen.valores_recordados = {{"Acme Iberia SL", categoria::kOrganizacion}};
  const auto buscados_en = [](std::string_view t, std::vector<Tramo> tramos) {
    ValoresBuscadosEnElTexto b;
    otras_apariciones_de_valores(t, tramos, &b);
    return b;
  };
  const ValoresBuscadosEnElTexto de_este = buscados_en(
      texto, {{0, 9, categoria::kNss, 2, 0}, {50, 59, categoria::kNss, 2, 0}, {65, 79, categoria::kOrganizacion, 1, 0}});
  ASSERT_EQ(de_este.valores.size(), 3u);
  const std::string otro = "AB1234567 y Acme Iberia SL";
  const ValoresBuscadosEnElTexto de_otro =
      buscados_en(otro, {{0, 9, categoria::kNss, 2, 0}, {12, 26, categoria::kOrganizacion, 1, 0}});
  const Anadidos esperados = {{37, 47, categoria::kIdentificador, 1}, {0, 9, categoria::kCif, 0},
                              {81, 90, categoria::kCif, 0},           {50, 59, categoria::kCif, 0},
                              {55, 64, categoria::kCif, 0},           {65, 79, categoria::kOrganizacion, 1}};
  for (const ValoresBuscadosEnElTexto* b : {static_cast<const ValoresBuscadosEnElTexto*>(nullptr), &de_este, &de_otro}) {
    std::vector<Tramo> tramos;
    anadir_valores_listados(c, texto, tramos, b);
    EXPECT_EQ(anadidos(tramos, 0), esperados);
  }
  // An empty text holds none of them, whatever was looked for elsewhere.
  std::vector<Tramo> ninguno;
  anadir_valores_listados(c, "", ninguno, &de_este);
  EXPECT_TRUE(ninguno.empty());
}

// The four lists share one walk of the text; what each keeps must be what its own search,
// run after the lists before it, keeps.
TEST(ValoresListados, TheFourListsTogetherKeepWhatTheirSearchesInTurnKeep) {
  struct Caso {
    const char* que;
    std::string texto;
    std::vector<std::string> exactos, referencias;
    std::vector<ValorListado> de_categoria, recordados;
    std::vector<Tramo> antes;
  };
  const std::vector<Caso> casos = {
      {"values of every list sharing first bytes",
       "Acme 600111222 y AB1234567X, Acme Iberia SL y Acme Iberia Sur; 600111222.",
       {"600111222", "6"},
       {"AB1234567X", "A"},
       {{"Acme Iberia", categoria::kOrganizacion}, {"AB1234567X", categoria::kCif}},
       {{"Acme Iberia Sur", categoria::kOrganizacion}, {"Acme", categoria::kOrganizacion}},
       {}},
      {"a later list refused over what an earlier one added",
       "Llame al 600111222 o al 600 111 222 hoy",
       {"600111222"},
       {},
       {{"600111222", categoria::kCif}},
       {{"al 600111222 o", categoria::kOrganizacion}},
       {{0, 5, categoria::kPersona, 1, 0}}},
      {"spans out of order and nothing but one-byte values",
       "x y x",
       {"x"},
       {"y"},
       {{"x", categoria::kOrganizacion}},
       {},
       {{4, 5, categoria::kPendiente, 1, 0}, {0, 1, categoria::kPersona, 1, 0}}},
  };
  for (const Caso& k : casos) {
    Conversacion c = conversacion_nueva();
    c.almacen.valores_exactos = k.exactos;
    c.almacen.referencias_exactas = k.referencias;
    c.almacen.valores_por_categoria = k.de_categoria;
    c.almacen.valores_recordados = k.recordados;
    std::vector<Tramo> juntos = k.antes, en_turno = k.antes;
    anadir_valores_listados(c, k.texto, juntos);
    buscar_valores_exactos(k.texto, en_turno, k.exactos, categoria::kTelefono);
    buscar_valores_exactos(k.texto, en_turno, k.referencias, categoria::kIdentificador);
    buscar_valores_por_categoria(c, k.texto, en_turno, k.de_categoria);
    buscar_valores_por_categoria(c, k.texto, en_turno, k.recordados);
    EXPECT_EQ(anadidos(juntos, 0), anadidos(en_turno, 0)) << k.que;
  }
  // The first case in full: the telephone number twice (its "6" only inside longer numbers),
  // the reference and every "A" byte for byte, the listed names and the code as whole words,
  // and of the remembered names only the long one, "Acme" standing over an "A" already kept.
  Conversacion c = conversacion_nueva();
  c.almacen.valores_exactos = casos[0].exactos;
  c.almacen.referencias_exactas = casos[0].referencias;
  c.almacen.valores_por_categoria = casos[0].de_categoria;
  c.almacen.valores_recordados = casos[0].recordados;
  std::vector<Tramo> tramos;
  anadir_valores_listados(c, casos[0].texto, tramos);
  EXPECT_EQ(anadidos(tramos, 0),
            (Anadidos{{5, 14, categoria::kTelefono, 1},
                      {63, 72, categoria::kTelefono, 1},
                      {17, 27, categoria::kIdentificador, 1},
                      {0, 1, categoria::kIdentificador, 1},
                      {17, 18, categoria::kIdentificador, 1},
                      {29, 30, categoria::kIdentificador, 1},
                      {46, 47, categoria::kIdentificador, 1},
                      {29, 40, categoria::kOrganizacion, 1},
                      {46, 57, categoria::kOrganizacion, 1},
                      {17, 27, categoria::kCif, 0},
                      {46, 61, categoria::kOrganizacion, 1}}));
}

}  // namespace
}  // namespace motor
