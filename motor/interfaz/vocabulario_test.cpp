/*
 * Exercises vocabulary loading, in all tests but the last through the motor_ entry points, and
 * compares the JSON answers with what the thread's slots then hold. Loads change state that
 * belongs to the thread, so these tests run their bodies in a new thread; the generation numbers
 * they expect count from its first load. The small readers below look straight into the office,
 * general and combined slots. The last test calls leer_odc1 directly, with no thread state
 * involved.
 */
#include "motor/interfaz/vocabulario.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "motor/interfaz/conversacion.h"
#include "motor/interfaz/estado_de_la_conversacion.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"

namespace motor {
namespace {

using prueba::en_un_hilo_nuevo;
using prueba::tomar;
using prueba::bytes;

// Calling value() takes for granted that an answer came back, which holds for refused texts too.
// The broken call with a null buffer gets none and therefore goes to the entry point directly.
std::string cargar_general(std::string_view t) { return tomar(motor_cargar_vocabulario(bytes(t), t.size())).value(); }
std::string cargar_despacho(std::string_view t) {
  return tomar(motor_cargar_vocabulario_del_despacho(bytes(t), t.size())).value();
}

nlohmann::ordered_json como_json(const std::string& respuesta) { return nlohmann::ordered_json::parse(respuesta); }

// These readers hand out a shared owner: a test that keeps the result keeps that vocabulary alive
// even after the slot has moved on. Null means the slot holds none, which differs from a
// vocabulary without entries.
std::shared_ptr<const ContextoDeTerminos> general() { return ParteDelHilo<VocabularioGeneral>::leer()->contexto; }
std::shared_ptr<const ContextoDeTerminos> despacho() { return ParteDelHilo<VocabularioDelDespacho>::leer()->contexto; }
std::shared_ptr<const ContextoDeTerminos> combinado() { return ParteDelHilo<VocabularioCombinado>::leer()->contexto; }
uint32_t generacion() { return ParteDelHilo<ContadoresDeGeneracion>::leer()->vocabulario; }

std::vector<std::string> textos(const ContextoDeTerminos& c) {
  std::vector<std::string> t;
  for (const EntradaDeTermino& e : c.entradas()) t.push_back(e.texto);
  return t;
}

// "ODC1" followed by `n` distinct term lines, with a blank and a comment line after each.
std::string con_terminos(int n) {
  // For n = 2 this gives the header and then six lines: two terms, two blanks and two comments.
  // All three counts of the answer are therefore n.
  std::string t = "ODC1\n";
  for (int i = 0; i < n; ++i) t += "Cliente " + std::to_string(i) + "\n\n# nota\n";
  return t;
}

// The error goes in unescaped, so this suits only messages without quotes, backslashes or control
// characters, as the ones expected here are.
std::string fallo(std::string_view error) {
  return "{\"ok\":false,\"error\":\"" + std::string(error) + "\",\"tope\":10000}";
}

// Compares the whole answer as one string, which also pins the key order and the absence of white
// space. Of the four term lines the lone quote is refused for having no word, leaving three
// loaded. "JOSE GARCIA" folds to the same words as the line before it, so it counts as a duplicate
// yet is still loaded, and the entries keep the spelling and double space of the text.
TEST(Vocabulario, UnaCargaDaSuRespuestaCompleta) {
  en_un_hilo_nuevo([] {
    EXPECT_EQ(cargar_general("\xEF\xBB\xBF ODC1 \r\n# socios\r\nAcme Corp\r\n\r\n\"\r\nJosé  García\r\nJOSE GARCIA"),
              "{\"ok\":true,\"version\":1,\"cargados\":3,\"lineas\":4,\"comentarios\":1,\"vacias\":1,"
              "\"duplicados\":1,\"rechazados\":[\"\\\"\"],\"rechazados_total\":1,\"tope\":10000,\"generacion\":1}");
    EXPECT_EQ(textos(*general()), (std::vector<std::string>{"Acme Corp", "José  García", "JOSE GARCIA"}));
  });
}

// In each case cargados plus the number of rechazados equals lineas. Duplicates are no third
// group: a repeated line is also counted as loaded or as refused.
struct CasoAceptado {
  const char* texto;
  uint64_t cargados, lineas, comentarios, vacias, duplicados;
  std::vector<std::string> rechazados;
};

TEST(Vocabulario, LineasCuentasYRechazados) {
  const CasoAceptado casos[] = {
      // The header alone, with or without its line end: an empty vocabulary.
      {"ODC1", 0, 0, 0, 0, 0, {}},
      {"ODC1\n", 0, 0, 0, 0, 0, {}},
      {"\t ODC1\u3000\r\n", 0, 0, 0, 0, 0, {}},
      // Line ends: CR LF reads as LF; a final LF opens no line, a blank line before it does.
      {"ODC1\r\nAcme\r\n\r\n# x\r\n", 1, 1, 1, 1, 0, {}},
      {"ODC1\nAcme\n\n# x\n", 1, 1, 1, 1, 0, {}},
      {"ODC1\n\n\n", 0, 0, 0, 2, 0, {}},
      // Trimming by Unicode white space: no-break and ideographic spaces make a blank line;
      // a "#" after white space still opens a comment, one inside a term does not.
      {"ODC1\n\u00A0\u3000\n  # nota\nAcme #1\n", 1, 1, 1, 1, 0, {}},
      // Lines differing only in case, accents and separators count once each after the first.
      {"ODC1\nMüller\nMULLER\nmüller\n", 3, 3, 0, 0, 2, {}},
      {"ODC1\nJosé García\njose-GARCÍA\nAna López\nAna\n", 4, 4, 0, 0, 0, {}},
      {"ODC1\nJosé García\njose  GARCÍA\n", 2, 2, 0, 0, 1, {}},
      // Refused: no word, or a single word of one character. Lines without a word are never
      // compared; a one-letter line is.
      {"ODC1\nx\n...\n...\n-- \nAB\n", 1, 5, 0, 0, 0, {"x", "...", "...", "--"}},
      {"ODC1\nx\nX\n", 0, 2, 0, 0, 1, {"x", "X"}},
  };
  for (const CasoAceptado& c : casos) {
    SCOPED_TRACE(c.texto);
    // Each case gets its own thread, so a vocabulary found in the slot can only come from this
    // load and not from the case before.
    en_un_hilo_nuevo([&] {
      const auto r = como_json(cargar_general(c.texto));
      EXPECT_EQ(r["ok"], true);
      EXPECT_EQ(r["cargados"], c.cargados);
      EXPECT_EQ(r["lineas"], c.lineas);
      EXPECT_EQ(r["comentarios"], c.comentarios);
      EXPECT_EQ(r["vacias"], c.vacias);
      EXPECT_EQ(r["duplicados"], c.duplicados);
      EXPECT_EQ(r["rechazados"], c.rechazados);
      EXPECT_EQ(r["rechazados_total"], c.rechazados.size());
      // The header alone still stores a context, one with zero entries; only emptying the slot
      // makes it null.
      ASSERT_NE(general(), nullptr);
      EXPECT_EQ(general()->entradas().size(), c.cargados);
    });
  }
}

struct CasoFallido {
  std::string texto;
  const char* error;
};

// The cases also fix the order of the checks. UTF-8 is judged over the whole text first, so a bad
// byte after a good header gives NoEsUtf8. Only one byte-order mark is taken off, so a second one
// counts as a character of the header: 1 + 4 = 5. A lone mark leaves nothing and is Vacio, while
// "\n" does hold a first line, a blank one.
TEST(Vocabulario, UnaCargaFallidaNoCambiaNada) {
  const CasoFallido casos[] = {
      {"", "Vacio"},
      {"\xEF\xBB\xBF", "Vacio"},
      {"\xC3\x28", "NoEsUtf8"},
      {"ODC1\nAcme\n\xFF\n", "NoEsUtf8"},
      {"ODC1\nAcme \xE2\x82", "NoEsUtf8"},  // cut inside the last character
      {"odc1\nAcme", "CabeceraDesconocida: 4 caracteres, es la cabecera con otras mayúsculas"},
      {"Odc1", "CabeceraDesconocida: 4 caracteres, es la cabecera con otras mayúsculas"},
      {"ODC2", "CabeceraDesconocida: 4 caracteres, empieza por ODC (¿otra versión?)"},
      {"odc", "CabeceraDesconocida: 3 caracteres, empieza por ODC (¿otra versión?)"},
      {"ODC1 v2\nAcme", "CabeceraDesconocida: 7 caracteres, empieza por ODC (¿otra versión?)"},
      {"ODC\xEF\xBC\x91", "CabeceraDesconocida: 4 caracteres, empieza por ODC (¿otra versión?)"},  // full-width 1
      {"Hola", "CabeceraDesconocida: 4 caracteres, no se parece a la cabecera"},
      {"ÖDC1", "CabeceraDesconocida: 4 caracteres, no se parece a la cabecera"},  // characters, not bytes
      {"# ODC1\nODC1", "CabeceraDesconocida: 6 caracteres, no se parece a la cabecera"},
      {"\xEF\xBB\xBF\xEF\xBB\xBFODC1", "CabeceraDesconocida: 5 caracteres, no se parece a la cabecera"},
      {"  \t \nODC1", "CabeceraDesconocida: (línea vacía)"},
      {"\n", "CabeceraDesconocida: (línea vacía)"},
      {"\r\n", "CabeceraDesconocida: (línea vacía)"},
      {con_terminos(10001), "DemasiadosTerminos: 10001 de 10000"},
      {con_terminos(10050), "DemasiadosTerminos: 10050 de 10000"},
  };
  en_un_hilo_nuevo([&] {
    // Both slots are filled with different terms beforehand, so that a failed load has something
    // to lose in each slot and in the combined vocabulary.
    cargar_general("ODC1\nAcme Corp");
    cargar_despacho("ODC1\nBanco Central");
    // Holding these owners keeps the old contexts alive, so their addresses cannot be reused.
    // Equal pointers below then prove that the slots hold the same objects and not rebuilt ones
    // with equal content.
    const auto antes_general = general();
    const auto antes_despacho = despacho();
    const auto antes_combinado = combinado();
    const uint32_t antes = generacion();
    for (const CasoFallido& c : casos) {
      // Cut to 40 bytes because the longest cases run to over thirty thousand lines.
      SCOPED_TRACE(c.texto.substr(0, 40));
      EXPECT_EQ(cargar_general(c.texto), fallo(c.error));
      EXPECT_EQ(cargar_despacho(c.texto), fallo(c.error));
      EXPECT_EQ(general(), antes_general);
      EXPECT_EQ(despacho(), antes_despacho);
      EXPECT_EQ(combinado(), antes_combinado);
      EXPECT_EQ(generacion(), antes);
    }
    // A broken call (no buffer behind a length) gets no answer and changes nothing either.
    EXPECT_EQ(motor_cargar_vocabulario(nullptr, 5), nullptr);
    EXPECT_EQ(general(), antes_general);
    EXPECT_EQ(generacion(), antes);
  });
}

// Exactly the limit is accepted, and only term lines count towards it: this text has 30001 lines,
// of which 10000 are terms.
TEST(Vocabulario, DiezMilTerminosCaben) {
  en_un_hilo_nuevo([] {
    const auto r = como_json(cargar_general(con_terminos(10000)));
    EXPECT_EQ(r["ok"], true);
    EXPECT_EQ(r["cargados"], 10000);
    EXPECT_EQ(r["lineas"], 10000);
    EXPECT_EQ(r["vacias"], 10000);
    EXPECT_EQ(r["comentarios"], 10000);
    EXPECT_EQ(r["duplicados"], 0);
  });
}

// Follows the combined vocabulary through two loads and three emptyings, each of which raises the
// generation by one, hence 5 at the end.
TEST(Vocabulario, ElCombinadoSigueACadaCargaYVaciado) {
  en_un_hilo_nuevo([] {
    EXPECT_EQ(como_json(cargar_despacho("ODC1\nBanco Central"))["generacion"], 1);
    EXPECT_EQ(combinado(), despacho());  // one alone is shared, not copied
    EXPECT_EQ(como_json(cargar_general("ODC1\nAcme Corp\nBanco Central"))["generacion"], 2);
    // Office terms come before general ones whatever the order of the loads, and a term present in
    // both lists stays in twice.
    EXPECT_EQ(textos(*combinado()), (std::vector<std::string>{"Banco Central", "Acme Corp", "Banco Central"}));
    motor_vaciar_vocabulario_del_despacho();
    EXPECT_EQ(despacho(), nullptr);
    EXPECT_EQ(combinado(), general());
    motor_vaciar_vocabulario();
    EXPECT_EQ(combinado(), nullptr);
    motor_vaciar_vocabulario();  // already none: the rebuild still runs
    EXPECT_EQ(generacion(), 5u);
  });
}

TEST(Vocabulario, LaConversacionLoVeEnSuSiguienteAnalisis) {
  en_un_hilo_nuevo([] {
    motor_nueva_conversacion(0);
    cargar_general("ODC1\nProyecto Ébano");
    // Reads the thread's conversation anew on each call; a pointer taken once would go on showing
    // the terms from before the refresh.
    auto terminos = [] { return ParteDelHilo<ConversacionDelHilo>::leer()->conversacion->contexto.terminos; };
    // The load replaced the slot, but the conversation still holds the terms it was opened with,
    // an empty context and not null. Only the refresh below brings in the new ones.
    EXPECT_TRUE(terminos()->entradas().empty());
    refrescar_contexto_de_la_conversacion();
    EXPECT_EQ(textos(*terminos()), std::vector<std::string>{"Proyecto Ébano"});
  });
}

// A context may be held by its own slot and by the combined one, so a reference left behind in
// either place would keep it alive and show up here.
TEST(Vocabulario, CargarVaciarYRecargarMilVecesNoRetieneNada) {
  en_un_hilo_nuevo([] {
    for (int vuelta = 0; vuelta < 1000; ++vuelta) {
      cargar_despacho("ODC1\nBanco Central\nx\n");
      cargar_general("ODC1\nAcme Corp\nMüller\n");
      // A weak pointer watches the context without owning it. The owner returned by general() is
      // gone at the end of the statement; a stored one would keep expired() from ever turning
      // true.
      const std::weak_ptr<const ContextoDeTerminos> primero = general();
      cargar_general("ODC1\nAcme Corp\nMüller\nOtra S.A.\n");
      ASSERT_TRUE(primero.expired()) << vuelta;  // a reload releases the vocabulary it replaces
      const std::weak_ptr<const ContextoDeTerminos> segundo = general();
      const std::weak_ptr<const ContextoDeTerminos> del_despacho = despacho();
      // With both slots filled the combined vocabulary is an object of its own, so its release has
      // to be watched separately.
      const std::weak_ptr<const ContextoDeTerminos> union_de_ambos = combinado();
      motor_vaciar_vocabulario();
      motor_vaciar_vocabulario_del_despacho();
      ASSERT_TRUE(segundo.expired() && del_despacho.expired() && union_de_ambos.expired()) << vuelta;
    }
    // Each round makes three loads and two emptyings, so 1000 rounds give 5000.
    EXPECT_EQ(generacion(), 5000u);
  });
}

// The reader itself: its views stay inside the text it was handed, and the limit it is
// given is the one its message names.
TEST(Vocabulario, ElLectorSoloMiraElTexto) {
  // The text needs a name of its own, because the views in the result point into it and must not
  // outlive it.
  const std::string texto = "ODC1\n  Acme  \n\n#c\nBeta\r\n";
  const auto leido = leer_odc1(texto);
  const auto& lineas = std::get<LineasDeVocabulario>(leido);
  ASSERT_EQ(lineas.terminos.size(), 2u);
  EXPECT_EQ(lineas.terminos[0], "Acme");
  // The header and its LF take 5 bytes and the leading spaces 2, so the trimmed term begins at
  // byte 7 of the original buffer; equal addresses show that nothing was copied.
  EXPECT_EQ(lineas.terminos[0].data(), texto.data() + 7);
  EXPECT_EQ(lineas.terminos[1], "Beta");
  // With a limit of 1 only "Acme" would be kept, but counting goes on to the end of the text, so
  // the message says 2.
  EXPECT_EQ(std::get<FalloDeVocabulario>(leer_odc1(texto, 1)).texto(), "DemasiadosTerminos: 2 de 1");
}

}  // namespace
}  // namespace motor
