/*
 * Tests the corrections at two levels: normalisation and word pairs as plain functions, and
 * adding, removing and forgetting through the motor_ entry points, whose codes and order of checks
 * are part of what is pinned. The conversation belongs to the thread, so each test that touches it
 * runs in a new thread and starts with none. Results are then read straight from the thread's
 * store, and the forgetting tests also fill that store by hand to set up names as if they had been
 * learned.
 */
#include "motor/nucleo/valores_a_mano.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "motor/interfaz/estado_de_la_conversacion.h"
#include "motor/nucleo/categorias.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"

namespace motor {
namespace {

using prueba::bytes;
using prueba::en_un_hilo_nuevo;
using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Returns the number of a ResultadoDeValorAMano: 0 stored, 1 refused, 2 bad kind, 3 no
// conversation.
int32_t anadir(std::string_view v, uint32_t tipo) { return motor_anadir_valor_a_mano(bytes(v), v.size(), tipo); }
void quitar(std::string_view v) { motor_quitar_valor_a_mano(bytes(v), v.size()); }
void olvidar(std::string_view v) { motor_olvidar_valor(bytes(v), v.size()); }

// The values with their kinds in stored order, which the tests compare as well. It needs a
// conversation, since it follows the pointer without a test.
std::vector<std::pair<std::string, int>> a_mano() {
  std::vector<std::pair<std::string, int>> r;
  for (const ValorAMano& v : ParteDelHilo<ConversacionDelHilo>::leer()->conversacion->almacen.valores_a_mano)
    r.emplace_back(v.valor, v.tipo);
  return r;
}

bool hay_conversacion() { return ParteDelHilo<ConversacionDelHilo>::leer()->conversacion != nullptr; }

TEST(ValoresAMano, NormalFormAndRefusals) {
  struct Caso {
    std::string texto;
    std::optional<std::string> normal;
  };
  // White_Space is cut before controls are looked for, so a tab, a line break or U+0085 separates
  // words, while U+0007, U+007F and U+0090 refuse the whole text. The length limits are tried on
  // each side: 1 and 2 characters, 200 and 201.
  const std::vector<Caso> casos = {
      {"  Ana   Pons  ", "Ana Pons"},
      {"Ana\tPons\nGil", "Ana Pons Gil"},
      {"Ana\xC2\x85Pons", "Ana Pons"},             // U+0085 is White_Space
      {"Ana\xC2\xA0\xE3\x80\x80Pons", "Ana Pons"},  // no-break and ideographic spaces, one run
      {"ab", "ab"},
      {"\xC3\xA9\xC3\xA9", "\xC3\xA9\xC3\xA9"},     // two characters, four bytes
      {"a", std::nullopt},
      {"  a  ", std::nullopt},
      {"", std::nullopt},
      {"Ana\x07Pons", std::nullopt},
      {"Ana\xC2\x90Pons", std::nullopt},
      {"Ana\x7FPons", std::nullopt},
      {std::string(200, 'x'), std::string(200, 'x')},
      {std::string(201, 'x'), std::nullopt},
  };
  for (const Caso& c : casos) EXPECT_EQ(normalizar_valor_a_mano(c.texto), c.normal) << c.texto;
  // The count is of characters, not bytes: 200 two-byte letters pass.
  std::string largo;
  // U+00F1 takes two bytes, so the text reaches 400 bytes at exactly 200 characters.
  for (int i = 0; i < 200; ++i) largo += "\xC3\xB1";
  EXPECT_TRUE(normalizar_valor_a_mano(largo).has_value());
  EXPECT_FALSE(normalizar_valor_a_mano(largo + "\xC3\xB1").has_value());
}

TEST(ValoresAMano, AddingAgainMovesTheValueToTheEndWithTheNewKind) {
  en_un_hilo_nuevo([] {
    motor_nueva_conversacion(0);
    // Stored as "Ana Pons", which is why the later call with plain spacing finds it and replaces
    // it instead of adding a second entry.
    EXPECT_EQ(anadir(" Ana   Pons ", 0), 0);
    EXPECT_EQ(anadir("ACME", 1), 0);
    EXPECT_THAT(a_mano(), ElementsAre(std::pair<std::string, int>{"Ana Pons", 0}, std::pair<std::string, int>{"ACME", 1}));
    EXPECT_EQ(anadir("Ana Pons", 1), 0);
    EXPECT_THAT(a_mano(), ElementsAre(std::pair<std::string, int>{"ACME", 1}, std::pair<std::string, int>{"Ana Pons", 1}));
    // 6 is kTipoMaximoAMano, the highest kind accepted.
    EXPECT_EQ(anadir("Calle Mayor 5", 6), 0);
    // Three removals that must change nothing: a value not in the list, one too short to
    // normalise, and bytes that are not UTF-8.
    quitar("Nadie");
    quitar("x");
    quitar("\xFF\xFE");
    EXPECT_EQ(a_mano().size(), 3u);
    // Removal normalises its argument too, so the spaces around the value do not hide it.
    quitar("  ACME ");
    EXPECT_THAT(a_mano(), ElementsAre(std::pair<std::string, int>{"Ana Pons", 1}, std::pair<std::string, int>{"Calle Mayor 5", 6}));
  });
}

TEST(ValoresAMano, CodesInTheirOrderAndNothingChangedOnRefusal) {
  en_un_hilo_nuevo([] {
    // Without a conversation: bad UTF-8 and a bad kind are told before the missing conversation.
    EXPECT_EQ(anadir("\xC3", 7), 1);
    // The order of the checks shows where two things are wrong at once: the kind is told before
    // the missing conversation here, and before the short value on the next line.
    EXPECT_EQ(anadir("Ana Pons", 7), 2);
    EXPECT_EQ(anadir("a", 7), 2);
    EXPECT_EQ(anadir("Ana Pons", 0), 3);
    // The value is also too short, but without a conversation the answer is 3; the same call
    // answers 1 once there is one.
    EXPECT_EQ(anadir("a", 0), 3);
    // A null pointer with a length other than zero is refused like bad UTF-8.
    EXPECT_EQ(motor_anadir_valor_a_mano(nullptr, 4, 0), 1);
    quitar("Ana Pons");
    olvidar("Ana Pons");
    // Neither the refused additions nor the removal and the forgetting may create a conversation
    // as a side effect.
    EXPECT_FALSE(hay_conversacion());

    motor_nueva_conversacion(0);
    EXPECT_EQ(anadir("a", 0), 1);
    EXPECT_EQ(anadir("Ana\x07Pons", 0), 1);
    EXPECT_EQ(anadir("Ana Pons", 99), 2);
    // The first two bytes of a three-byte character: a text cut in the middle of one is refused
    // whole.
    EXPECT_EQ(anadir("\xE2\x82", 0), 1);
    EXPECT_TRUE(a_mano().empty());
  });
}

TEST(ValoresAMano, WordPairs) {
  struct Caso {
    std::string texto;
    std::vector<std::string> pares;
  };
  // Only true neighbours are paired. A word that is refused breaks both pairs it belongs to and is
  // not skipped over: "Juan van Dijk Mesa" gives "Dijk Mesa" but never "Juan Dijk".
  const std::vector<Caso> casos = {
      {"Ana Pons Gil", {"Ana Pons", "Pons Gil"}},
      {"Ana Pons", {}},
      {"  Juan   Pablo  Rovira ", {"Juan Pablo", "Pablo Rovira"}},
      {"Juan van Dijk Mesa", {"Dijk Mesa"}},    // "van" starts in lower case
      {"Juan Van Dijk", {}},                    // "Van" is a particle in any case
      {"Al Pons Gil", {"Pons Gil"}},            // a word of two characters stays out
      {"\xC3\x81lvaro P\xC3\xA9rez Gil", {"\xC3\x81lvaro P\xC3\xA9rez", "P\xC3\xA9rez Gil"}},
  };
  for (const Caso& c : casos) EXPECT_EQ(bigramas_de_palabras(c.texto), c.pares) << c.texto;
}

TEST(ValoresAMano, ForgettingDropsTheNameAndItsPairsFromWhatWasLearned) {
  en_un_hilo_nuevo([] {
    motor_nueva_conversacion(0);
    {
      // The inner block ends this handle before the entry point works on the same part of the
      // thread.
      auto del_hilo = ParteDelHilo<ConversacionDelHilo>::cambiar();
      AlmacenDeMarcadores& a = del_hilo->conversacion->almacen;
      // The name is listed twice, so that removing just the first match would fail the test.
      a.aprendidos = {"Ana Pons Gil", "Luis Mora", "Ana Pons", "Ana Pons Gil"};
      a.aprendidos_como_conjunto.insert({"Ana Pons Gil", "Luis Mora", "Ana Pons"});
      a.recordados = {"Pons Gil", "Eva Sanz"};
      a.recordados_plegados.insert({"ana pons gil", "eva sanz", "pons gil"});
      a.valores_exactos = {"Ana Pons Gil", "X"};
      a.referencias_exactas = {"Ana Pons Gil"};
      a.valores_por_categoria = {{"Y", 1}, {"Ana Pons Gil", 2}};
      // A different category from the one in the marker below: forgetting goes by the value,
      // whatever its category.
      a.valores_recordados = {{"Ana Pons Gil", categoria::kOrganizacion}};
      a.valores_a_mano.push_back({"Ana Pons Gil", 0});
      a.marcador_por_valor["Ana Pons Gil"] = "[PERSONA_1]";
      a.valores["[PERSONA_1]"] = "Ana Pons Gil";
    }
    // The spaces and the line break around the name must be trimmed, or it would match nothing
    // stored.
    olvidar("  Ana Pons Gil \n");
    const auto del_hilo = ParteDelHilo<ConversacionDelHilo>::leer();
    const AlmacenDeMarcadores& a = del_hilo->conversacion->almacen;
    EXPECT_THAT(a.aprendidos, ElementsAre("Luis Mora"));
    EXPECT_THAT(a.aprendidos_como_conjunto, UnorderedElementsAre("Luis Mora"));
    EXPECT_THAT(a.recordados, ElementsAre("Eva Sanz"));
    // This set holds folded names, so "pons gil" goes only if the pairs are folded before they are
    // looked up.
    EXPECT_THAT(a.recordados_plegados, UnorderedElementsAre("eva sanz"));
    // The name and both its pairs are recorded, "Pons Gil" among them, although it was only in the
    // remembered names and not in the learned ones.
    EXPECT_THAT(a.olvidados, UnorderedElementsAre("Ana Pons Gil", "Ana Pons", "Pons Gil"));
    EXPECT_THAT(a.valores_exactos, ElementsAre("X"));
    EXPECT_TRUE(a.referencias_exactas.empty());
    // Asserted, because the next line reads the first element.
    ASSERT_EQ(a.valores_por_categoria.size(), 1u);
    EXPECT_EQ(a.valores_por_categoria[0].valor, "Y");
    EXPECT_TRUE(a.valores_recordados.empty());
    // What was given out and what was covered by hand stay.
    EXPECT_EQ(a.valores_a_mano.size(), 1u);
    EXPECT_EQ(a.valores.size(), 1u);
    EXPECT_EQ(a.marcador_por_valor.size(), 1u);
  });
}

TEST(ValoresAMano, ForgettingAOneCharacterTextRemovesItButDoesNotRecordIt) {
  en_un_hilo_nuevo([] {
    motor_nueva_conversacion(0);
    {
      auto del_hilo = ParteDelHilo<ConversacionDelHilo>::cambiar();
      AlmacenDeMarcadores& a = del_hilo->conversacion->almacen;
      a.aprendidos = {"Z", "Luis Mora"};
      a.recordados = {"Z"};
      a.valores_exactos = {"Z"};
    }
    olvidar("Z");
    // A lone byte that is not UTF-8 must leave no trace among the forgotten texts.
    olvidar("\xFF");
    // One byte over the 1024 a forgotten text may have.
    const std::string enorme(1025, 'k');
    olvidar(enorme);
    const auto del_hilo = ParteDelHilo<ConversacionDelHilo>::leer();
    const AlmacenDeMarcadores& a = del_hilo->conversacion->almacen;
    EXPECT_THAT(a.aprendidos, ElementsAre("Luis Mora"));
    EXPECT_TRUE(a.recordados.empty());
    EXPECT_TRUE(a.valores_exactos.empty());
    // None of the three calls records anything, although the first did remove "Z" from the lists
    // above.
    EXPECT_TRUE(a.olvidados.empty());
  });
}

TEST(ValoresAMano, AForgottenNameAndItsPairsTravelInTheSessionFile) {
  en_un_hilo_nuevo([] {
    motor_nueva_conversacion(0);
    EXPECT_EQ(anadir(std::string(201, 'x'), 0), 1);
    EXPECT_EQ(anadir(std::string(200, 'x'), 0), 0);
    // Nothing was learned before, and the name and its pairs are recorded all the same, so that
    // they are known as forgotten if they turn up later.
    olvidar("Ana Pons Gil");
    const std::optional<std::string> f = prueba::tomar(motor_exportar_conversacion(20240315));
    // The answer opens with a zero byte on success and the file follows it, so the import below
    // gets the text from the second byte on.
    ASSERT_TRUE(f.has_value() && !f->empty() && (*f)[0] == '\0');
    const std::string archivo = f->substr(1);

    // An empty conversation, so the forgotten texts found at the end can only come from the file.
    motor_nueva_conversacion(0);
    const std::optional<std::string> r =
        prueba::tomar(motor_importar_conversacion(bytes(archivo), archivo.size(), 20240315));
    ASSERT_TRUE(r.has_value());
    // Three: the full name and its two pairs.
    EXPECT_NE(r->find("\"olvidados\":3,"), std::string::npos) << *r;
    const auto del_hilo = ParteDelHilo<ConversacionDelHilo>::leer();
    EXPECT_THAT(del_hilo->conversacion->almacen.olvidados, UnorderedElementsAre("Ana Pons Gil", "Ana Pons", "Pons Gil"));
  });
}

}  // namespace
}  // namespace motor
