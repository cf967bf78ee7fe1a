// The return entry points through the public header. Each test runs on a thread of its own:
// markers are made with motor_tapar_con_tramos, then answers go back through
// motor_devolver_respuesta and selections through motor_clasificar_marcadores.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "motor/nucleo/categorias.h"
#include "motor/interfaz/estado_de_la_conversacion.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"

namespace motor {
namespace {

using prueba::bytes;
using prueba::en_un_hilo_nuevo;

// Joins the pieces (in place of "[" + ... chains, which g++ 12 warns on at -O2).
std::string unir(std::initializer_list<std::string_view> piezas) {
  std::string r;
  for (const std::string_view p : piezas) r.append(p);
  return r;
}

std::string respuesta(uint8_t* bloque) { return prueba::tomar(bloque).value_or("<null>"); }

std::string devolver(std::string_view t) { return respuesta(motor_devolver_respuesta(bytes(t), t.size())); }
std::string clasificar(std::string_view t) { return respuesta(motor_clasificar_marcadores(bytes(t), t.size())); }

std::string tramo(uint64_t inicio, uint64_t fin, std::string_view cat) {
  return unir({R"({"start":)", std::to_string(inicio), R"(,"end":)", std::to_string(fin), R"(,"cat":")", cat,
               R"(","conf":"medium"})"});
}

std::string persona(uint64_t inicio, uint64_t fin) { return tramo(inicio, fin, "person"); }

// The covered text, so a test can check the markers it builds on.
std::string tapar_con(std::string_view t, const std::string& tramos) {
  const std::string a = respuesta(motor_tapar_con_tramos(bytes(t), t.size(), bytes(tramos), tramos.size()));
  const size_t p = a.find("\"output\":\"");
  return p == std::string::npos ? a : a.substr(p + 10, a.size() - 2 - (p + 10));
}

// [PERSON_1] is "Ana Ruiz", [PERSON_2] "José Núñez" (13 bytes); the PERSON counter is 2.
void dos_personas() {
  const std::string tramos = unir({"[", persona(0, 8), ",", persona(11, 24), "]"});
  ASSERT_EQ(tapar_con("Ana Ruiz y Jos\u00E9 N\u00FA\u00F1ez", tramos), "[PERSON_1] y [PERSON_2]");
}

std::string hueco(uint64_t inicio, uint64_t fin, std::string_view estado) {
  return unir({R"({"start":)", std::to_string(inicio), R"(,"end":)", std::to_string(fin), R"(,"estado":")", estado,
               "\"}"});
}

std::string vuelta(std::string_view salida, int devueltos, int desnudos, int alucinados, int ajenos,
                   const std::string& huecos) {
  return unir({R"({"output":")", salida, R"(","devueltos":)", std::to_string(devueltos), R"(,"desnudos":)",
               std::to_string(desnudos), R"(,"alucinados":)", std::to_string(alucinados), R"(,"ajenos":)",
               std::to_string(ajenos), R"(,"huecos":[)", huecos, "]}"});
}

bool hay_conversacion() { return ParteDelHilo<ConversacionDelHilo>::leer()->conversacion != nullptr; }

constexpr std::string_view kErrorUtf8 = R"({"error":"utf8"})";

TEST(Vuelta, LosMarcadoresDeLaConversacionVuelvenASusValores) {
  struct Caso {
    std::string respuesta;
    std::string esperado;
  };
  const std::string a_b = std::string(etiqueta_de_categoria(categoria::kEsReferencia, 1));  // a label with "_" inside
  ASSERT_NE(a_b.find('_'), std::string::npos);
  const Caso casos[] = {
      {"Hola [PERSON_1].", vuelta("Hola Ana Ruiz.", 1, 0, 0, 0, hueco(5, 13, "devuelto"))},
      {"Hola PERSON_1 y", vuelta("Hola Ana Ruiz y", 0, 1, 0, 0, hueco(5, 13, "desnudo"))},
      {"PERSON_1", vuelta("Ana Ruiz", 0, 1, 0, 0, hueco(0, 8, "desnudo"))},
      {"(PERSON_1)", vuelta("(Ana Ruiz)", 0, 1, 0, 0, hueco(1, 9, "desnudo"))},
      {"PERSON_1-", vuelta("PERSON_1-", 0, 0, 0, 0, "")},  // "-" is part of the token
      {"[PERSON_1", vuelta("[Ana Ruiz", 0, 1, 0, 0, hueco(1, 9, "desnudo"))},  // no closing bracket
      {"PERSON_1]", vuelta("Ana Ruiz]", 0, 1, 0, 0, hueco(0, 8, "desnudo"))},
      // Touched by a letter, a digit or "_" of any script, a bare marker stays.
      {"xPERSON_1 PERSON_1x 2PERSON_1 _PERSON_1 PERSON_1\u00E9 \u00E9PERSON_1",
       vuelta("xPERSON_1 PERSON_1x 2PERSON_1 _PERSON_1 PERSON_1\u00E9 \u00E9PERSON_1", 0, 0, 0, 0, "")},
      // Byte offsets: the 13 bytes of "José Núñez" move the next hueco by 13.
      {"[PERSON_2] y [PERSON_1]", vuelta("Jos\u00E9 N\u00FA\u00F1ez y Ana Ruiz", 2, 0, 0, 0,
                                          hueco(0, 13, "devuelto") + "," + hueco(16, 24, "devuelto"))},
      {"[PERSON_1][PERSON_1]PERSON_2",
       vuelta("Ana RuizAna RuizJos\u00E9 N\u00FA\u00F1ez", 2, 1, 0, 0,
              hueco(0, 8, "devuelto") + "," + hueco(8, 16, "devuelto") + "," + hueco(16, 29, "desnudo"))},
      // Unknown markers in brackets stay: above the counter invented, at or below it foreign.
      {"[PERSON_3] [PERSON_2]", vuelta("[PERSON_3] Jos\u00E9 N\u00FA\u00F1ez", 1, 0, 1, 0,
                                        hueco(0, 10, "alucinado") + "," + hueco(11, 24, "devuelto"))},
      {"[PERSON_0]", vuelta("[PERSON_0]", 0, 0, 0, 1, hueco(0, 10, "ajeno"))},
      {"[EMAIL_0] [EMAIL_1]", vuelta("[EMAIL_0] [EMAIL_1]", 0, 0, 1, 1,
                                     hueco(0, 9, "ajeno") + "," + hueco(10, 19, "alucinado"))},
      {unir({"[", a_b, "_7]"}), vuelta(unir({"[", a_b, "_7]"}), 0, 0, 1, 0, hueco(0, a_b.size() + 4, "alucinado"))},
      // Leading zeros read as the number: [PERSON_02] is number 2, not held under that text.
      {"[PERSON_02]", vuelta("[PERSON_02]", 0, 0, 0, 1, hueco(0, 11, "ajeno"))},
      // No number, a "-" or a letter in it, lower case, no label, too large: never touched.
      {"[PERSON_] [PERSON1] [PERSON_1-2] [PERSON_1a] [person_1] [FOO_1] [PERSON_4000000001]",
       vuelta("[PERSON_] [PERSON1] [PERSON_1-2] [PERSON_1a] [person_1] [FOO_1] [PERSON_4000000001]", 0, 0, 0, 0,
              "")},
      {"[PERSON_4294967296] [PERSON_4000000000]",
       vuelta("[PERSON_4294967296] [PERSON_4000000000]", 0, 0, 1, 0, hueco(20, 39, "alucinado"))},
      {"dice \"[PERSON_1]\"\n", vuelta(R"(dice \"Ana Ruiz\"\n)", 1, 0, 0, 0, hueco(6, 14, "devuelto"))},
      {"", vuelta("", 0, 0, 0, 0, "")},
  };
  en_un_hilo_nuevo([&] {
    dos_personas();
    for (const Caso& c : casos) EXPECT_EQ(devolver(c.respuesta), c.esperado) << c.respuesta;
  });
}

TEST(Vuelta, UnMarcadorDeOtraConversacionEsAjenoYUnoInventadoAlucinado) {
  en_un_hilo_nuevo([] {
    // A number already in the text raises the counter: PERSON_6 is given, 4 never was.
    ASSERT_EQ(tapar_con("Ana Ruiz vio PERSON_5", unir({"[", persona(0, 8), "]"})), "[PERSON_6] vio PERSON_5");
    EXPECT_EQ(devolver("[PERSON_4] [PERSON_6] [PERSON_7]"),
              vuelta("[PERSON_4] Ana Ruiz [PERSON_7]", 1, 0, 1, 1,
                     hueco(0, 10, "ajeno") + "," + hueco(11, 19, "devuelto") + "," + hueco(20, 30, "alucinado")));

    // A new conversation forgets the old markers and numbers.
    motor_nueva_conversacion(0);
    EXPECT_EQ(devolver("[PERSON_6]"), vuelta("[PERSON_6]", 0, 0, 1, 0, hueco(0, 10, "alucinado")));
  });
}

// The Spanish organisation label holds an "Ó": its markers come back like any other, and
// the huecos count its two bytes.
TEST(Vuelta, UnaEtiquetaConMayusculasFueraDeLaAALaZ) {
  en_un_hilo_nuevo([] {
    motor_nueva_conversacion(1);
    const std::string org(etiqueta_de_categoria(categoria::kOrganizacion, 1));
    ASSERT_EQ(org, "ORGANIZACI\u00D3N");
    ASSERT_EQ(tapar_con("Acme SL vino", unir({"[", tramo(0, 7, "org"), "]"})), unir({"[", org, "_1] vino"}));
    const std::string dos = unir({"[", org, "_2]"});
    EXPECT_EQ(devolver(unir({"[", org, "_1] y ", org, "_1 y ", dos, " y x", org, "_1"})),
              vuelta(unir({"Acme SL y Acme SL y ", dos, " y x", org, "_1"}), 1, 1, 1, 0,
                     hueco(0, 7, "devuelto") + "," + hueco(10, 17, "desnudo") + "," +
                         hueco(20, 20 + dos.size(), "alucinado")));
    EXPECT_EQ(clasificar(unir({org, "_1 ", dos})), unir({R"({"propios":["[)", org, R"(_1]"],"ajenos":[")", dos, "\"]}"}));
  });
}

TEST(Vuelta, SinConversacionElTextoVuelveComoEstaYNoSeEmpiezaNinguna) {
  en_un_hilo_nuevo([] {
    EXPECT_EQ(devolver("[PERSON_1] PERSON_1"), vuelta("[PERSON_1] PERSON_1", 0, 0, 0, 0, ""));
    EXPECT_EQ(clasificar("[PERSON_1] [PERSON_1] PERSON_2"), R"({"propios":[],"ajenos":["[PERSON_1]"]})");
    EXPECT_FALSE(hay_conversacion());
  });
}

TEST(Vuelta, TextoQueNoEsUtf8YLlamadaRota) {
  en_un_hilo_nuevo([] {
    const std::string_view malo = "[PERSON_1] \xC3\x28";
    EXPECT_EQ(devolver(malo), kErrorUtf8);
    EXPECT_EQ(clasificar(malo), kErrorUtf8);
    EXPECT_EQ(respuesta(motor_devolver_respuesta(nullptr, 2)), "<null>");
    EXPECT_EQ(respuesta(motor_clasificar_marcadores(nullptr, 2)), "<null>");
    EXPECT_EQ(respuesta(motor_devolver_respuesta(nullptr, 0)), vuelta("", 0, 0, 0, 0, ""));
    EXPECT_FALSE(hay_conversacion());

    dos_personas();
    EXPECT_EQ(devolver("PERSON_1 \xED\xA0\x80"), kErrorUtf8);  // a surrogate
  });
}

TEST(Vuelta, LaVueltaNoCambiaLaConversacion) {
  en_un_hilo_nuevo([] {
    dos_personas();
    EXPECT_EQ(devolver("[PERSON_9] [PERSON_1]"),
              vuelta("[PERSON_9] Ana Ruiz", 1, 0, 1, 0, hueco(0, 10, "alucinado") + "," + hueco(11, 19, "devuelto")));
    EXPECT_EQ(clasificar("[PERSON_9]"), R"({"propios":[],"ajenos":["[PERSON_9]"]})");
    // The next new value still gets number 3, and the old values their markers.
    const std::string tramos = unir({"[", persona(0, 8), ",", persona(11, 19), "]"});
    EXPECT_EQ(tapar_con("Eva Sanz y Ana Ruiz", tramos), "[PERSON_3] y [PERSON_1]");
  });
}

TEST(Clasificacion, PropiosYAjenos) {
  struct Caso {
    std::string seleccion;
    std::string esperado;
  };
  const Caso casos[] = {
      {"[PERSON_1] y [PERSON_1]", R"({"propios":["[PERSON_1]"],"ajenos":[]})"},
      {"PERSON_2, PERSON_1 y PERSON_2", R"({"propios":["[PERSON_2]","[PERSON_1]"],"ajenos":[]})"},
      {"[PERSON_7] [PERSON_1] PERSON_2 [PERSON_2]",
       R"({"propios":["[PERSON_1]","[PERSON_2]"],"ajenos":["[PERSON_7]"]})"},
      // Bare words are whole words: glued to a letter, it is another word; never foreign.
      {"xPERSON_1 PERSON_9", R"({"propios":[],"ajenos":[]})"},
      {"[PERSON_01] [PERSON_0] [FOO_1] [person_1]", R"({"propios":[],"ajenos":["[PERSON_01]","[PERSON_0]"]})"},
      {"", R"({"propios":[],"ajenos":[]})"},
  };
  en_un_hilo_nuevo([&] {
    dos_personas();
    for (const Caso& c : casos) EXPECT_EQ(clasificar(c.seleccion), c.esperado) << c.seleccion;
  });
}

}  // namespace
}  // namespace motor
