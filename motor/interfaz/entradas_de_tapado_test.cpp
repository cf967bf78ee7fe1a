// The text redaction entry points through the public header, each test on a thread of its
// own so that it starts with no conversation.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <thread>

#include "motor/interfaz/estado_de_la_conversacion.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"

namespace motor {
namespace {

using prueba::bytes;
using prueba::en_un_hilo_nuevo;

// A null block becomes "<null>", which cannot be mistaken for an answer, as those are JSON
// objects.
std::string respuesta(uint8_t* bloque) { return prueba::tomar(bloque).value_or("<null>"); }

std::string tapar(std::string_view t) { return respuesta(motor_tapar(bytes(t), t.size())); }

std::string tapar_con_tramos(std::string_view t, std::string_view tramos) {
  return respuesta(motor_tapar_con_tramos(bytes(t), t.size(), bytes(tramos), tramos.size()));
}

std::string analizar(std::string_view t, uint32_t idioma) {
  return respuesta(motor_analizar_sin_conversacion(bytes(t), t.size(), idioma));
}

// The "output" value as written (escaped): the answer ends with it.
std::string salida(const std::string& json) {
  const size_t p = json.find("\"output\":\"");
  if (p == std::string::npos || json.size() < p + 12 || json.substr(json.size() - 2) != "\"}") return "<none>";
  return json.substr(p + 10, json.size() - 2 - (p + 10));
}

bool contiene(const std::string& json, std::string_view trozo) { return json.find(trozo) != std::string::npos; }

// Offsets count bytes and the end is exclusive: 0 and 8 cover "Ana Ruiz".
std::string persona(uint64_t inicio, uint64_t fin) {
  return R"({"start":)" + std::to_string(inicio) + R"(,"end":)" + std::to_string(fin) +
         R"(,"cat":"person","conf":"medium"})";
}

// The spans array of the given objects.
std::string lista(std::initializer_list<std::string> objetos) {
  std::string t = "[";
  for (const std::string& o : objetos) {
    if (t.size() > 1) t += ',';
    t += o;
  }
  return t + "]";
}

// The state belongs to the calling thread, so this must be asked inside the lambda given to
// `en_un_hilo_nuevo`.
bool hay_conversacion() { return ParteDelHilo<ConversacionDelHilo>::leer()->conversacion != nullptr; }

// Needs a conversation on this thread, as the pointer is followed without a check.
size_t marcadores_dados() {
  return ParteDelHilo<ConversacionDelHilo>::leer()->conversacion->almacen.orden_de_marcadores.size();
}

// Written out again here and not shared with the entry points, so that a change in the text
// callers receive makes the tests fail.
constexpr std::string_view kErrorUtf8 = R"({"error":"utf8"})";
constexpr std::string_view kErrorTramo = R"({"error":"tramo"})";

TEST(EntradasDeTapado, UnTextoQueNoEsUtf8NoTocaNada) {
  en_un_hilo_nuevo([] {
    const std::string_view malo = "\xC3\x28";
    uint8_t* bloque = motor_tapar(bytes(malo), malo.size());
    ASSERT_NE(bloque, nullptr);
    uint32_t n = 0;
    // An answer block starts with its text length in four bytes; `{"error":"utf8"}` is 16 bytes
    // long.
    std::memcpy(&n, bloque, 4);
    EXPECT_EQ(n, 16u);
    EXPECT_EQ(respuesta(bloque), kErrorUtf8);
    EXPECT_EQ(respuesta(motor_tapar_texto_del_ocr(bytes(malo), malo.size())), kErrorUtf8);
    EXPECT_EQ(tapar_con_tramos(malo, "[]"), kErrorUtf8);
    EXPECT_EQ(analizar(malo, 0), kErrorUtf8);
    EXPECT_FALSE(hay_conversacion());

    // With a conversation: its store stays as it was.
    ASSERT_EQ(salida(tapar_con_tramos("Ana Ruiz vino", lista({persona(0, 8)}))), "[PERSON_1] vino");
    EXPECT_EQ(tapar("Ana Ruiz \xED\xA0\x80"), kErrorUtf8);  // a surrogate
    // Still only the marker of "Ana Ruiz": the broken text is turned away before detection,
    // although it holds a known name.
    EXPECT_EQ(marcadores_dados(), 1u);
  });
}

TEST(EntradasDeTapado, ElTextoVacioSeAnaliza) {
  en_un_hilo_nuevo([] {
    // Null with length 0 is a valid empty text, not a broken call, so it gets a full analysis and
    // starts a conversation.
    const std::string a = respuesta(motor_tapar(nullptr, 0));
    EXPECT_EQ(salida(a), "");
    EXPECT_TRUE(contiene(a, R"({"idioma":"en",)")) << a;
    EXPECT_TRUE(contiene(a, R"("action":"observe","blocked":false,)")) << a;
    EXPECT_TRUE(contiene(a, R"("counts":[],"suggestions":[],"warnings":[],"staleMarkers":[],)")) << a;
    EXPECT_TRUE(contiene(a, R"("contadores":{},"contadores_opacos":{},"output":"")")) << a;
    EXPECT_TRUE(hay_conversacion());  // the first analysis started it

    EXPECT_EQ(salida(respuesta(motor_tapar_texto_del_ocr(nullptr, 0))), "");
    EXPECT_EQ(salida(respuesta(motor_tapar_con_tramos(nullptr, 0, bytes("[]"), 2))), "");
    // Outside a conversation there are no running counters to report, so the field is null and the
    // opaque counters are left out.
    EXPECT_TRUE(contiene(analizar("", 0), R"("contadores":null,"output":""})"));
  });
}

// Null with a length is caught before anything else is checked, for the spans pointer too, and no
// conversation is started.
TEST(EntradasDeTapado, UnaLlamadaRotaDaNulo) {
  en_un_hilo_nuevo([] {
    EXPECT_EQ(respuesta(motor_tapar(nullptr, 3)), "<null>");
    EXPECT_EQ(respuesta(motor_tapar_con_tramos(bytes("abc"), 3, nullptr, 2)), "<null>");
    EXPECT_EQ(respuesta(motor_analizar_sin_conversacion(nullptr, 1, 0)), "<null>");
    EXPECT_FALSE(hay_conversacion());
  });
}

TEST(EntradasDeTapado, UnValorGuardaSuMarcadorEnLaConversacion) {
  en_un_hilo_nuevo([] {
    const std::string a = tapar_con_tramos("Ana Ruiz vino", lista({persona(0, 8)}));
    EXPECT_EQ(salida(a), "[PERSON_1] vino");
    EXPECT_TRUE(contiene(a, R"("counts":[{"category":"PERSON","count":1}],)")) << a;
    EXPECT_TRUE(contiene(a, R"("contadores":{"PERSON":1},)")) << a;

    // "Luego vino " is 11 bytes, so the name runs from 11 to 19. The value is known from the first
    // call and gets its old marker back.
    EXPECT_EQ(salida(tapar_con_tramos("Luego vino Ana Ruiz.", lista({persona(11, 19)}))), "Luego vino [PERSON_1].");
    const std::string b =
        tapar_con_tramos("Luis Gil y Ana Ruiz", lista({persona(11, 19), persona(0, 8)}));
    // The spans come in reverse order. "Ana Ruiz" keeps 1, "Luis Gil" is new and takes 2, and the
    // counter reports 2 distinct people over the conversation, not 3 appearances.
    EXPECT_EQ(salida(b), "[PERSON_2] y [PERSON_1]");
    EXPECT_TRUE(contiene(b, R"("contadores":{"PERSON":2},)")) << b;

    // Each category counts on its own, so the first organization starts at 1 while the people stay
    // at 2.
    const std::string c = tapar_con_tramos("Trabaja en Aldama", R"([{"start":11,"end":17,"cat":"org","conf":"medium"}])");
    EXPECT_TRUE(contiene(c, R"("contadores":{"PERSON":2,"ORGANIZATION":1},)")) << c;
  });
}

TEST(EntradasDeTapado, ElIdiomaDeLaConversacionDaLasEtiquetas) {
  en_un_hilo_nuevo([] {
    // The language has to be set before the first analysis, which would otherwise start a
    // conversation with English labels. The span still says "person"; only the labels and counts
    // come out in Spanish.
    motor_nueva_conversacion(1);
    const std::string a = tapar_con_tramos("Ana Ruiz vino", lista({persona(0, 8)}));
    EXPECT_EQ(salida(a), "[PERSONA_1] vino");
    EXPECT_TRUE(contiene(a, R"({"idioma":"es",)")) << a;
    EXPECT_TRUE(contiene(a, R"("counts":[{"category":"PERSONA","count":1}],)")) << a;
    EXPECT_TRUE(contiene(a, R"("contadores":{"PERSONA":1},)")) << a;
  });
}

TEST(EntradasDeTapado, CadaHiloTieneSuConversacion) {
  std::string en_el_otro;
  en_un_hilo_nuevo([&] {
    // Gives [PERSON_1] to another name on this thread, so that a store shared between threads
    // would show up in the numbers below.
    tapar_con_tramos("Luis Gil", lista({persona(0, 8)}));
    std::thread otro([&] { en_el_otro = salida(tapar_con_tramos("Ana Ruiz", lista({persona(0, 8)}))); });
    // Joined before the last call: the other thread has then finished giving out its own
    // [PERSON_1], and "Ana Ruiz" must still be new here and take 2.
    otro.join();
    EXPECT_EQ(salida(tapar_con_tramos("Ana Ruiz", lista({persona(0, 8)}))), "[PERSON_2]");
  });
  EXPECT_EQ(en_el_otro, "[PERSON_1]");
}

TEST(EntradasDeTapado, ElAnalisisSinConversacionNoLaTocaNiLaLee) {
  en_un_hilo_nuevo([] {
    const std::string texto = "Escribe a ana@example.com o al ES91 2100 0418 4502 0005 1332, [PERSON_1]";
    const std::string a = analizar(texto, 0);
    EXPECT_EQ(analizar(texto, 0), a);  // numbered from the start each time
    EXPECT_FALSE(hay_conversacion());
    // The marker in the text was given out by no store this run knows, so it is reported as stale.
    EXPECT_TRUE(contiene(a, R"("staleMarkers":["[PERSON_1]"],"contadores":null,"output":")")) << a;
    EXPECT_FALSE(contiene(a, "contadores_opacos"));

    // A conversation that gave out [PERSON_1]: the analysis outside it still finds the
    // marker stale and leaves the store alone; the conversation itself knows the marker.
    ASSERT_EQ(salida(tapar_con_tramos("Ana Ruiz vino", lista({persona(0, 8)}))), "[PERSON_1] vino");
    EXPECT_EQ(analizar(texto, 0), a);
    EXPECT_TRUE(contiene(analizar(texto, 1), R"({"idioma":"es",)"));
    // Language 6 is out of range and falls back to 0, English.
    EXPECT_TRUE(contiene(analizar(texto, 6), R"({"idioma":"en",)"));
    EXPECT_EQ(marcadores_dados(), 1u);
    EXPECT_TRUE(contiene(tapar("[PERSON_1] vino"), R"("staleMarkers":[],)"));
  });
}

TEST(EntradasDeTapado, LaSalidaSeEscapa) {
  en_un_hilo_nuevo([] {
    EXPECT_EQ(salida(tapar("a\"b\\c\td\x01" "e\xC3\xA9\n")), "a\\\"b\\\\c\\td\\u0001e\xC3\xA9\\n");
  });
}

// The first group fails while the list is read: an empty text is not an empty list, numbers must
// be plain, and members may not be repeated or added. The second group reads well but does not fit
// the text: 14 is past the 13 bytes, 8 to 8 is empty, and 4 falls inside the é of "José", which
// takes bytes 3 and 4. One bad span rejects the whole list.
TEST(EntradasDeTapado, TramosQueSeRechazan) {
  const std::string ana = "Ana Ruiz vino";  // 13 bytes
  const struct {
    std::string tramos;
    std::string texto;
  } casos[] = {
      // the spans text itself
      {"", ana},
      {" \n\t\r ", ana},
      {"\xFF[]", ana},
      {"[{}]", ana},
      {"[,]", ana},
      {R"([{"start":0,"end":8,"cat":"person","conf":"medium"},])", ana},
      {R"([{"start":00,"end":8,"cat":"person","conf":"medium"}])", ana},
      {R"([{"start":-0,"end":8,"cat":"person","conf":"medium"}])", ana},
      {R"([{"start":0.0,"end":8,"cat":"person","conf":"medium"}])", ana},
      {R"([{"start":0,"end":8,"cat":"PERSON","conf":"medium"}])", ana},
      {R"([{"start":0,"end":8,"end":8,"cat":"person","conf":"medium"}])", ana},
      {R"([{"start":0,"end":8,"cat":"person","conf":"medium","id":1}])", ana},
      // the spans against the text
      {lista({persona(0, 14)}), ana},
      {lista({persona(8, 8)}), ana},
      {lista({persona(8, 3)}), ana},
      {lista({persona(0, 4)}), "José vino"},  // ends between the two bytes of é
      {lista({persona(4, 9)}), "José vino"},  // starts there
      {lista({persona(0, 8), persona(9, 30)}), ana},
  };
  for (const auto& c : casos) {
    SCOPED_TRACE(c.tramos);
    // A fresh thread for each case, so that no conversation left by an earlier one can affect the
    // result.
    en_un_hilo_nuevo([&] { EXPECT_EQ(tapar_con_tramos(c.texto, c.tramos), kErrorTramo); });
  }
}

TEST(EntradasDeTapado, UnRechazoDeTramosNoDaMarcadores) {
  en_un_hilo_nuevo([] {
    EXPECT_EQ(tapar_con_tramos("Ana Ruiz vino", "[{}]"), kErrorTramo);
    EXPECT_FALSE(hay_conversacion());  // refused before the conversation was needed
    // Null with length 0 is an empty spans text, so it gets the spans error and not the null
    // answer of a broken call.
    EXPECT_EQ(respuesta(motor_tapar_con_tramos(bytes("Ana"), 3, nullptr, 0)), kErrorTramo);
    EXPECT_FALSE(hay_conversacion());

    // The list reads well, so the refusal comes only when the spans are checked against the text,
    // inside the conversation. The first span is valid, yet it must not get a marker.
    EXPECT_EQ(tapar_con_tramos("Ana Ruiz vino", lista({persona(0, 8), persona(9, 30)})), kErrorTramo);
    EXPECT_TRUE(hay_conversacion());  // started for the check, and kept
    EXPECT_EQ(marcadores_dados(), 0u);

    // Blanks around and inside the brackets are allowed; this is the empty list, and the analysis
    // runs as usual.
    const std::string a = tapar_con_tramos("el coche vino", " [ ] ");
    EXPECT_EQ(salida(a), "el coche vino");
    EXPECT_TRUE(contiene(a, R"("counts":[],)")) << a;
  });
}

}  // namespace
}  // namespace motor
