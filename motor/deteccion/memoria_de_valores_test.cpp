/*
 * Checks the conversation's memory of values on three levels. The first tests call recordar_valor
 * and recordar_para_buscar_despues on a bare store and look at which list took the text. The next
 * ones hand spans and a policy decision to the selecting functions and to
 * recordar_valores_del_texto, with and without a search of the text's values. The last run the
 * detection on several texts of one conversation, where a value kept from one text has to be
 * covered in the next with no rule naming it.
 */
#include "motor/deteccion/llamada_de_prueba.h"
#include "motor/deteccion/memoria_de_valores.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/deteccion/ejecucion.h"
#include "motor/deteccion/etapas.h"
#include "motor/nucleo/categorias.h"
#include "motor/interfaz/estado_de_la_conversacion.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/interfaz/motor.h"
#include "motor/nucleo/perfil.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/reglas/transversales/busqueda_de_literales.h"

namespace motor {
namespace {

using prueba::llamada;

using A = AccionDeCategoria;
using ::testing::ElementsAre;
using ::testing::IsEmpty;

AlmacenDeMarcadores almacen_nuevo() { return AlmacenDeMarcadores(claves_frescas(kTablasDelAlmacen)); }
Conversacion conversacion_nueva() { return Conversacion{perfil_por_defecto(), almacen_nuevo()}; }

// Joins each value with its category's key, as in "Acme Iberia/ORGANIZATION", so that one
// comparison checks text, code and order.
std::vector<std::string> textos(const std::vector<ValorListado>& l) {
  std::vector<std::string> r;
  for (const ValorListado& v : l) r.push_back(v.valor + "/" + std::string(clave_de_categoria(v.categoria)));
  return r;
}

// Where a value of code `codigo` went: "exactos", "referencias", "categoria" or "".
std::string lista_de(uint8_t codigo, std::string_view texto) {
  AlmacenDeMarcadores a = almacen_nuevo();
  recordar_valor(a, texto, codigo);
  // The names are run together, so a value that landed in two lists gives a string no case
  // expects.
  std::string r;
  if (!a.valores_exactos.empty()) r += "exactos";
  if (!a.referencias_exactas.empty()) r += "referencias";
  if (!a.valores_por_categoria.empty()) r += "categoria";
  return r;
}

TEST(MemoriaDeValores, EachCodeGoesToItsListWhenLongEnough) {
  struct Caso {
    uint8_t codigo;
    std::string texto, lista;
  };
  // The rows stand on both sides of each limit: 8 and 9 characters for references and ordinary
  // codes, 1 and 2 for telephone numbers, 1024 and 1025 bytes for the upper bound. The lower
  // limits count characters and the upper one counts bytes.
  const std::vector<Caso> casos = {
      {categoria::kIdentificador, "AB123456", ""},                 // 8 characters
      {categoria::kIdentificador, "AB1234567", "referencias"},     // 9
      {categoria::kIdentificador, "ÑÑÑÑÑÑÑÑ", ""},                 // 16 bytes, but 8 characters
      {categoria::kIdentificador, "  AB123456 \n", ""},            // trimmed first
      {categoria::kTelefono, "61", "exactos"},                // telephone numbers need only 2 characters
      {categoria::kTelefono, " 6 ", ""},
      {16, "12345678", ""},
      {16, "123456789", "categoria"},
      {categoria::kAuBsb, "123456789", "categoria"},
      {14, "123456789", ""},                 // special codes are never remembered here
      {categoria::kPersona, "Ana Ruiz Gil", ""},
      {categoria::kOrganizacion, "Acme Iberia SL", ""},
      {categoria::kPendiente, "Acme Iberia SL", ""},
      {categoria::kClave, "sk_live_123456789", ""},
      {categoria::kTelefono, std::string(1024, '6'), "exactos"},
      {categoria::kTelefono, std::string(1025, '6'), ""},
  };
  // The code is a uint8_t, which a stream would print as a character; the cast shows its number.
  for (const Caso& c : casos) EXPECT_EQ(lista_de(c.codigo, c.texto), c.lista) << int(c.codigo) << " " << c.texto;
}

// Of 300 values offered to each list, those with i from 0 to 255 fill it and the rest are dropped.
// Nothing is pushed out to make room, so the front stays the first value ever offered.
TEST(MemoriaDeValores, ListsKeepTheFirst256DistinctValuesInOrder) {
  AlmacenDeMarcadores a = almacen_nuevo();
  for (int i = 0; i < 300; ++i) {
    const std::string n = std::to_string(100000000 + i);
    recordar_valor(a, n, categoria::kTelefono);
    recordar_valor(a, n, categoria::kTelefono);  // a repeat takes no place
    // The prefix gives ten characters, above the minimum of nine for references and ordinary
    // values, and keeps the texts of the two lists apart.
    recordar_valor(a, "R" + n, categoria::kIdentificador);
    recordar_valor(a, "C" + n, categoria::kAuTarjetaPermiso);
    // "Acme" and "SL" are the two words with letters that this list asks for; the number between
    // them does not count.
    recordar_para_buscar_despues(a, "Acme " + n + " SL", categoria::kOrganizacion);
  }
  // The sizes are checked against the constant, but the last values below are written out for a
  // limit of 256 and must change with it.
  for (const size_t n : {a.valores_exactos.size(), a.referencias_exactas.size(), a.valores_por_categoria.size(),
                         a.valores_recordados.size()})
    EXPECT_EQ(n, kValoresListadosMaximos);
  EXPECT_EQ(a.valores_exactos.front(), "100000000");
  EXPECT_EQ(a.valores_exactos.back(), "100000255");
  EXPECT_EQ(a.referencias_exactas.back(), "R100000255");
  EXPECT_EQ(a.valores_por_categoria.back().valor, "C100000255");
  EXPECT_EQ(a.valores_por_categoria.back().categoria, categoria::kAuTarjetaPermiso);
  EXPECT_EQ(a.valores_recordados.back().valor, "Acme 100000255 SL");
}

// A list compares texts and not codes, so the second offer is refused and the code of the first
// one stays.
TEST(MemoriaDeValores, OneTextIsHeldOnceWhateverItsCode) {
  AlmacenDeMarcadores a = almacen_nuevo();
  recordar_valor(a, "123456789", categoria::kAuTarjetaPermiso);
  recordar_valor(a, "123456789", categoria::kAuCrn);
  recordar_para_buscar_despues(a, "Acme Iberia", categoria::kOrganizacion);
  recordar_para_buscar_despues(a, " Acme Iberia ", categoria::kPendiente);
  EXPECT_THAT(textos(a.valores_por_categoria), ElementsAre("123456789/AU_LICENCE_CARD"));
  EXPECT_THAT(textos(a.valores_recordados), ElementsAre("Acme Iberia/ORGANIZATION"));
}

TEST(MemoriaDeValores, ForgottenValuesAreNeverRemembered) {
  AlmacenDeMarcadores a = almacen_nuevo();
  // Put straight into the forgotten set, without padding. Three of the offers below carry the bare
  // text or white space around it, and both are refused because the lookup comes after trimming.
  a.olvidados.insert({"600111222", "AB1234567", "123456789", "Acme Iberia"});
  recordar_valor(a, "600111222", categoria::kTelefono);
  recordar_valor(a, " AB1234567", categoria::kIdentificador);
  recordar_valor(a, "123456789", categoria::kAuTarjetaPermiso);
  recordar_para_buscar_despues(a, "Acme Iberia\t", categoria::kOrganizacion);
  EXPECT_THAT(a.valores_exactos, IsEmpty());
  EXPECT_THAT(a.referencias_exactas, IsEmpty());
  EXPECT_THAT(a.valores_por_categoria, IsEmpty());
  EXPECT_THAT(a.valores_recordados, IsEmpty());
}

TEST(MemoriaDeValores, OnlyNamesOfTwoWordsWithLettersAreLookedForLater) {
  struct Caso {
    std::string texto;
    bool dos;
  };
  // Pieces are split at white space alone and each counts once, if it has a letter: "A1 B2" has
  // two, "Acme 2024" one, and the hyphenated name is a single piece. The no-break space separates
  // words too. Its hex escape ends before "S", which is no hex digit; a letter from A to F there
  // would be read as part of it.
  const std::vector<Caso> casos = {
      {"Acme", false},         {"Acme Iberia", true}, {"Acme 2024", false},   {"A1 B2", true},
      {"Ñandú\xC2\xA0Sur", true}, {"Acme-Iberia", false}, {"  Acme   ", false}, {"", false},
      {"Αθήνα Λτδ", true},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(tiene_dos_palabras_con_letras(c.texto), c.dos) << c.texto;
    // A new store for each case, so that the size is 0 or 1 for this text alone.
    AlmacenDeMarcadores a = almacen_nuevo();
    recordar_para_buscar_despues(a, c.texto, categoria::kOrganizacion);
    EXPECT_EQ(a.valores_recordados.size(), c.dos ? 1u : 0u) << c.texto;
  }
}

TEST(MemoriaDeValores, WhatTheRunYieldsLeavesOutHandRangesAndUncoveredCodes) {
  const std::string texto = "Acme Iberia, Pons y Cia, 123456789, 987654321";
  // The offsets are bytes, equal to characters here because the text is plain ASCII. Two spans
  // share the range 36 to 45 under different codes, and neither may come out: one code is not
  // covered, the other is covered but not ordinary.
  const std::vector<Tramo> tramos = {
      {0, 11, categoria::kOrganizacion, 1, 0},   // organisation
      {13, 23, categoria::kPendiente, 1, 0},  // cuttable, listed by the rules
      {0, 4, categoria::kPendiente, 1, 0},    // cuttable, not listed
      {25, 34, categoria::kAuTarjetaPermiso, 1, 0},   // ordinary
      {36, 45, categoria::kAuCrn, 1, 0},   // ordinary, but not covered
      {36, 45, categoria::kPersona, 1, 0},  // special
  };
  const std::vector<RangoDeBytes> revisados = {{13, 23}};
  const std::vector<uint8_t> limpiar = {categoria::kAuTarjetaPermiso},
                             sugerir = {categoria::kOrganizacion, categoria::kPendiente, categoria::kPersona};
  EXPECT_THAT(textos(valores_para_recordar(tramos, {}, limpiar, sugerir, texto)), ElementsAre("123456789/AU_LICENCE_CARD"));
  // The order is that of the spans. The cuttable span from 0 to 4 is dropped although its code is
  // suggested, because its range is not among `revisados`.
  EXPECT_THAT(textos(valores_para_buscar_despues(tramos, revisados, {}, limpiar, sugerir, texto)),
              ElementsAre("Acme Iberia/ORGANIZATION", "Pons y Cia/PENDING"));

  // These are the ranges of the organisation and of the one ordinary value that was covered, so
  // the first function is left with nothing and the second with the listed cuttable span.
  const std::vector<RangoDeBytes> a_mano = {{0, 11}, {25, 34}};
  EXPECT_THAT(valores_para_recordar(tramos, a_mano, limpiar, sugerir, texto), IsEmpty());
  EXPECT_THAT(textos(valores_para_buscar_despues(tramos, revisados, a_mano, limpiar, sugerir, texto)),
              ElementsAre("Pons y Cia/PENDING"));
  // With no code cleaned or suggested, nothing is picked, whatever the spans say.
  EXPECT_THAT(valores_para_buscar_despues(tramos, revisados, {}, {}, {}, texto), IsEmpty());
}

// One walk over the spans fills the four lists, each in the spans' order; a text met again,
// right after itself or later, and under another code of the same list, is held once. The
// rules' search of the text's values, when handed over, tells the same: a value it found is
// offered once to each list, and still to every list it belongs to.
TEST(MemoriaDeValores, TheSpansOfOneTextFillEachListInTheirOrderOnce) {
  const std::string texto =
      "600111222 600111222 AB1234567X AB1234567X Acme Iberia, Acme Iberia; 600111222 X1234567L X1234567L AB1234567X";
  // `vez` counts occurrences from zero, and each further search starts one byte after the last
  // hit. The occurrence asked for must exist, or the span gets a meaningless range.
  const auto tramo = [&](std::string_view w, size_t vez, uint8_t codigo) {
    size_t p = texto.find(w);
    for (size_t k = 0; k < vez; ++k) p = texto.find(w, p + 1);
    return Tramo{p, p + w.size(), codigo, 1, 0};
  };
  // Most repeats here follow the same text in the same list and are dropped by comparing with the
  // last one offered. The final AB1234567X comes after X1234567L in the list by category, so it
  // gets past that test and is stopped by the mark of the searched value or, with no search, by
  // the list's index.
  const std::vector<Tramo> tramos = {
      tramo("600111222", 0, categoria::kTelefono),       tramo("600111222", 1, categoria::kTelefono),
      tramo("AB1234567X", 0, categoria::kIdentificador), tramo("AB1234567X", 0, categoria::kCif),
      tramo("AB1234567X", 1, categoria::kIdentificador), tramo("Acme Iberia", 0, categoria::kOrganizacion),
      tramo("X1234567L", 0, categoria::kNie),            tramo("Acme Iberia", 1, categoria::kOrganizacion),
      tramo("600111222", 2, categoria::kTelefono),       tramo("X1234567L", 1, categoria::kCif),
      tramo("X1234567L", 1, categoria::kNie),            tramo("AB1234567X", 2, categoria::kCif),
  };
  DecisionDeLaPolitica d;
  // The codes are divided between cleaned and suggested because both count alike for remembering.
  d.codigos_a_limpiar = {categoria::kTelefono, categoria::kIdentificador, categoria::kNie};
  d.codigos_a_sugerir = {categoria::kOrganizacion, categoria::kCif};
  ValoresBuscadosEnElTexto buscados;
  buscados.texto = texto;
  // The order differs from the order in the text on purpose of the check: a place names its value
  // by the index in this list, not by when it was met.
  buscados.valores = {"X1234567L", "600111222", "AB1234567X", "Acme Iberia"};
  // The places must come by start, since a span is looked up by stepping or bisecting through
  // them.
  for (const LiteralHallado& h : buscar_literales_en_orden(texto, buscados.valores))
    buscados.lugares.push_back({h.patron, h.inicio});
  // Three telephone numbers, three of AB1234567X and two each of the other values.
  ASSERT_EQ(buscados.lugares.size(), 10u);
  const ValoresBuscadosEnElTexto* const formas_de_llamar[] = {nullptr, &buscados};
  for (const ValoresBuscadosEnElTexto* con : formas_de_llamar) {
    Conversacion c = conversacion_nueva();
    // The second round offers values that the lists already hold, so it must change nothing. Its
    // indices are built anew from the filled lists.
    for (int vez = 0; vez < 2; ++vez) recordar_valores_del_texto(c, texto, tramos, {}, {}, d, con);
    EXPECT_THAT(c.almacen.valores_exactos, ElementsAre("600111222"));
    EXPECT_THAT(c.almacen.referencias_exactas, ElementsAre("AB1234567X"));
    // X1234567L was offered as NIE first and as CIF later, and keeps the first code.
    EXPECT_THAT(textos(c.almacen.valores_por_categoria), ElementsAre("AB1234567X/ES_CIF", "X1234567L/ES_NIE"));
    EXPECT_THAT(textos(c.almacen.valores_recordados), ElementsAre("Acme Iberia/ORGANIZATION"));
  }
}

// A search of another text is not read, though it holds the same bytes: its places would
// tell a span there one of its values.
TEST(MemoriaDeValores, TheSearchOfAnotherTextTellsNothingOfTheSpans) {
  const std::string texto = "AB1234567X ZZ9999999Z";
  // The copy has a buffer of its own, and the search is matched to the text by address and length,
  // not by content.
  const std::string copia = texto;
  ValoresBuscadosEnElTexto de_otro;
  de_otro.texto = copia;
  de_otro.valores = {std::string_view(copia).substr(0, 10)};
  // The second place claims value 0 at byte 11, where ZZ9999999Z really stands. Were it read, that
  // span would have the length of a value already offered and would be skipped, leaving one entry
  // instead of two.
  de_otro.lugares = {{0, 0}, {0, 11}};
  const std::vector<Tramo> tramos = {{0, 10, categoria::kCif, 1, 0}, {11, 21, categoria::kCif, 1, 0}};
  DecisionDeLaPolitica d;
  d.codigos_a_limpiar = {categoria::kCif};
  Conversacion c = conversacion_nueva();
  recordar_valores_del_texto(c, texto, tramos, {}, {}, d, &de_otro);
  EXPECT_THAT(textos(c.almacen.valores_por_categoria), ElementsAre("AB1234567X/ES_CIF", "ZZ9999999Z/ES_CIF"));
}

// A walk over many values, each met again far from its first place, with some of them held
// from an earlier text: every list keeps its first 256 distinct texts in order, none twice.
TEST(MemoriaDeValores, AWalkOfManyValuesMetAgainKeepsEachListDistinctUpToItsSize) {
  std::string texto;
  std::vector<Tramo> tramos;
  std::vector<std::string> telefonos, referencias;
  for (int i = 0; i < 300; ++i) {
    telefonos.push_back(std::to_string(600000000 + 7 * i));
    referencias.push_back("AB" + std::to_string(1000000 + 13 * i) + "X");
  }
  // The second round brings every value back 900 spans after its first place, too far for the
  // comparison with the last text offered. No search is handed over, so the lists' indices have to
  // recognise the repeats.
  for (int vuelta = 0; vuelta < 2; ++vuelta)
    for (int i = 0; i < 300; ++i)
      for (const auto& [valor, codigo] : {std::pair{telefonos[i], categoria::kTelefono},
                                          std::pair{referencias[i], categoria::kIdentificador},
                                          std::pair{referencias[i], categoria::kCif}}) {
        // The range is taken before the value is appended, so the current size is its start; text
        // is added only at the end and earlier ranges stay valid.
        tramos.push_back({texto.size(), texto.size() + valor.size(), codigo, 1, 0});
        texto += valor + " ";
      }
  DecisionDeLaPolitica d;
  d.codigos_a_limpiar = {categoria::kTelefono, categoria::kIdentificador, categoria::kCif};
  Conversacion c = conversacion_nueva();
  // Held before the walk: the 11th and the 41st telephone numbers and a reference of no later use.
  c.almacen.valores_exactos = {telefonos[10], telefonos[40]};
  c.almacen.referencias_exactas = {"ZZ999999999"};
  recordar_valores_del_texto(c, texto, tramos, {}, {}, d);

  // The two held numbers keep their places at the front and take no second one. The other 254
  // places go to the remaining numbers in order, ending with index 255.
  std::vector<std::string> esperados_telefonos = {telefonos[10], telefonos[40]};
  for (int i = 0; esperados_telefonos.size() < kValoresListadosMaximos; ++i)
    if (i != 10 && i != 40) esperados_telefonos.push_back(telefonos[i]);
  std::vector<std::string> esperadas_referencias = {"ZZ999999999"};
  std::vector<std::string> esperados_por_categoria;
  // One place is taken already, so the references end at index 254, while the list by category
  // below started empty and reaches 255.
  for (int i = 0; esperadas_referencias.size() < kValoresListadosMaximos; ++i) esperadas_referencias.push_back(referencias[i]);
  for (int i = 0; i < static_cast<int>(kValoresListadosMaximos); ++i) esperados_por_categoria.push_back(referencias[i] + "/ES_CIF");
  EXPECT_EQ(c.almacen.valores_exactos, esperados_telefonos);
  EXPECT_EQ(c.almacen.referencias_exactas, esperadas_referencias);
  EXPECT_EQ(textos(c.almacen.valores_por_categoria), esperados_por_categoria);
}

// ---- Through the detection run ---------------------------------------------------------

ResultadoDeLasReglas escaneo(std::string_view texto, std::string_view de, uint8_t categoria, uint8_t confianza = 1) {
  // Builds a rules' result with a single span at the first occurrence of `de`, which must be in
  // the text, so that a test decides what the rules found.
  ResultadoDeLasReglas r;
  const size_t i = texto.find(de);
  r.tramos.push_back({i, i + de.size(), categoria, confianza, 0});
  return r;
}

// Composes the expected marker from the category's label, a low line and the number, in square
// brackets, so the tests need not spell out any label.
std::string marcador(uint8_t categoria, int n) {
  std::string m = "[";
  m += etiqueta_de_categoria(categoria, 0);
  m += '_';
  m += std::to_string(n);
  m += ']';
  return m;
}

TEST(MemoriaDeValores, ATelephoneNumberCoveredOnceIsCoveredInLaterTextsWithItsMarker) {
  Conversacion c = conversacion_nueva();
  const std::string primero = "Llama al 600 111 222 mañana";
  const ResultadoDeLaDeteccion r1 = ejecutar_la_deteccion(llamada(), c, primero, escaneo(primero, "600 111 222", categoria::kTelefono), {});
  EXPECT_EQ(r1.salida, "Llama al " + marcador(categoria::kTelefono, 1) + " mañana");
  EXPECT_THAT(c.almacen.valores_exactos, ElementsAre("600 111 222"));

  const std::string luego = "El 600 111 222 no contesta; el 9600 111 222 sí";
  // The rules' result is empty, so the cover can come from memory alone, and the same value has to
  // get the same number. The longer number "9600 111 222" contains the value but stays, as a digit
  // stands right before it.
  const ResultadoDeLaDeteccion r2 = ejecutar_la_deteccion(llamada(), c, luego, ResultadoDeLasReglas{}, {});
  EXPECT_EQ(r2.salida, "El " + marcador(categoria::kTelefono, 1) + " no contesta; el 9600 111 222 sí");
}

TEST(MemoriaDeValores, AReferenceIsRememberedFromNineCharacters) {
  Conversacion c = conversacion_nueva();
  for (const std::string ref : {"EXP-2024", "EXP-20245"}) {
    const std::string texto = "Expediente " + ref + " abierto";
    ejecutar_la_deteccion(llamada(), c, texto, escaneo(texto, ref, categoria::kIdentificador), {});
  }
  EXPECT_THAT(c.almacen.referencias_exactas, ElementsAre("EXP-20245"));
  const std::string luego = "Sobre EXP-2024 y EXP-20245";
  const ResultadoDeLaDeteccion r = ejecutar_la_deteccion(llamada(), c, luego, ResultadoDeLasReglas{}, {});
  // The 8-character reference was covered in its own text and took number 1 there, but was not
  // remembered. It stays as it is here, and the one of 9 characters keeps number 2.
  EXPECT_EQ(r.salida, "Sobre EXP-2024 y " + marcador(categoria::kIdentificador, 2));
}

TEST(MemoriaDeValores, NothingIsRememberedFromABlockedTextOrFromHandSpans) {
  Conversacion bloqueada = conversacion_nueva();
  // Telephone numbers are set to block here, and a blocked text must leave the lists as they were
  // even though the rules found the number.
  bloqueada.contexto.propiedades = {PropiedadesDeCategoria::de(categoria::kTelefono, 1, A::Bloquear, A::Bloquear)};
  const std::string texto = "Llama al 600111222 hoy";
  ejecutar_la_deteccion(llamada(), bloqueada, texto, escaneo(texto, "600111222", categoria::kTelefono), {});
  EXPECT_THAT(bloqueada.almacen.valores_exactos, IsEmpty());

  Conversacion a_mano = conversacion_nueva();
  a_mano.almacen.valores_a_mano.push_back({"600111222", 4});  // a telephone number, covered by hand
  const ResultadoDeLaDeteccion r = ejecutar_la_deteccion(llamada(), a_mano, texto, ResultadoDeLasReglas{}, {});
  EXPECT_EQ(r.salida, "Llama al " + marcador(categoria::kTelefono, 1) + " hoy");
  // The number was covered because the user listed it, so it stays in the hand list and is not
  // copied to the exact values.
  EXPECT_THAT(a_mano.almacen.valores_exactos, IsEmpty());
}

// The outside spans name an organisation in the first text only; the second text finds it
// through the conversation's memory alone.
TEST(MemoriaDeValores, AnOrganisationFromOneTextIsCoveredInALaterTextOfTheConversation) {
  const std::string valor = "zeta omega";
  const std::string primero = "El contrato con " + valor + " ya está firmado";
  const std::string luego = "Pagamos a " + valor + " ayer, y a zeta sola";
  const Tramo externo = {primero.find(valor), primero.find(valor) + valor.size(), categoria::kOrganizacion, 1, 0};

  // A conversation with no past, to show that the later text is covered further down by memory and
  // not by the rules.
  Conversacion control = conversacion_nueva();
  ASSERT_NE(detectar(llamada(), control, luego, {}).salida.find(valor), std::string::npos);  // the rules alone leave it

  Conversacion c = conversacion_nueva();
  const std::string org = marcador(categoria::kOrganizacion, 1);
  ASSERT_NE(detectar(llamada(), c, primero, std::vector<Tramo>{externo}).salida.find("con " + org + " ya"), std::string::npos);
  EXPECT_THAT(textos(c.almacen.valores_recordados), ElementsAre(valor + "/ORGANIZATION"));
  // No outside span is passed this time, and the marker must carry the number given in the first
  // text.
  const std::string salida = detectar(llamada(), c, luego, {}).salida;
  EXPECT_NE(salida.find("a " + org + " ayer"), std::string::npos) << salida;
  EXPECT_NE(salida.find("zeta sola"), std::string::npos) << salida;  // one word of it is not the name
}

TEST(MemoriaDeValores, AForgottenValueNeverComesBackInALaterText) {
  prueba::en_un_hilo_nuevo([] {
    motor_nueva_conversacion(0);
    const std::string valor = "zeta omega";
    const std::string texto = "Con " + valor + " hoy";
    const std::vector<Tramo> externos = {{4, 4 + valor.size(), categoria::kOrganizacion, 1, 0}};
    // Works on the conversation reached through ParteDelHilo, the same one motor_olvidar_valor
    // changes; a local Conversacion would not see the forgetting. The handle lives until the call
    // returns.
    const auto analizar = [&](std::string_view t, std::span<const Tramo> e) {
      auto del_hilo = ParteDelHilo<ConversacionDelHilo>::cambiar();
      return detectar(llamada(), *del_hilo->conversacion, t, e).salida;
    };
    const auto recordados = [] {
      return textos(ParteDelHilo<ConversacionDelHilo>::leer()->conversacion->almacen.valores_recordados);
    };
    analizar(texto, externos);
    ASSERT_THAT(recordados(), ElementsAre(valor + "/ORGANIZATION"));

    // Forgetting does two things that are checked in turn: it takes the value out of the list now,
    // and it keeps the value from being listed again when a later text names it.
    motor_olvidar_valor(prueba::bytes(valor), valor.size());
    EXPECT_THAT(recordados(), IsEmpty());
    EXPECT_NE(analizar(texto, {}).find(valor), std::string::npos);
    analizar(texto, externos);  // named again from outside: covered, but not remembered
    EXPECT_THAT(recordados(), IsEmpty());
    EXPECT_NE(analizar(texto, {}).find(valor), std::string::npos);
  });
}

}  // namespace
}  // namespace motor
