// A party named once in full, with outside spans, is covered under its short names all through
// the text; each test on a thread of its own, so that it starts with no conversation.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"

namespace motor {
namespace {

using prueba::bytes;
using prueba::en_un_hilo_nuevo;

// The "output" value of a redaction answer.
std::string tapado(std::string_view texto, std::string_view tramos) {
  const std::string json =
      prueba::tomar(motor_tapar_con_tramos(bytes(texto), texto.size(), bytes(tramos), tramos.size())).value_or("");
  const size_t p = json.find("\"output\":\"");
  // The key with its opening quote takes 10 bytes and the closing quote and brace 2, so an empty
  // output still needs p + 12 bytes.
  if (p == std::string::npos || json.size() < p + 12) return "<none>";
  // This relies on "output" being the last member of the answer. The JSON escapes are kept as
  // written, so expected texts must spell a line break as \\n.
  return json.substr(p + 10, json.size() - 2 - (p + 10));
}

// Offsets are bytes of the UTF-8 text, with the end exclusive, and come from the first exact
// match: "Ana Ruiz" in "Le escribe Ana Ruiz" gives 11 and 19. The piece must occur in the text,
// since a failed find is not checked.
std::string tramo(std::string_view texto, std::string_view trozo, std::string_view categoria) {
  const size_t p = texto.find(trozo);
  return R"({"start":)" + std::to_string(p) + R"(,"end":)" + std::to_string(p + trozo.size()) + R"(,"cat":")" +
         std::string(categoria) + R"(","conf":"medium"})";
}

std::string lista(std::initializer_list<std::string> objetos) {
  std::string t = "[";
  // The size passes 1 once an object follows the bracket, so the comma goes only between objects
  // and an empty list gives "[]".
  for (const std::string& o : objetos) t += (t.size() > 1 ? "," : "") + o;
  return t + "]";
}

TEST(TapadoDelDocumento, LosNombresCortosDeLasPartesSeCubren) {
  en_un_hilo_nuevo([] {
    const std::string t =
        "Contrato entre Ferrox Servicios, S.L. (en adelante, «Ferrox») y Juan Pérez García (hereinafter “Pérez "
        "García”). Ferrox paga a Pérez García lo pactado.";
    // Only the full names get spans; each short name must reuse the marker of its party, both
    // where it is defined and later on.
    EXPECT_EQ(tapado(t, lista({tramo(t, "Ferrox Servicios, S.L.", "org"), tramo(t, "Juan Pérez García", "person")})),
              "Contrato entre [ORGANIZATION_1] (en adelante, «[ORGANIZATION_1]») y [PERSON_1] (hereinafter "
              "“[PERSON_1]”). [ORGANIZATION_1] paga a [PERSON_1] lo pactado.");
  });
}

TEST(TapadoDelDocumento, UnaSiglaDefinidaYUnaFormaCorta) {
  en_un_hilo_nuevo([] {
    const std::string t =
        "Banco Ferrox Valle Andino (BFV Andino) y Tecnologías Avanzadas S.L. (TASL) firman. Paga BFV Andino.";
    // Here the bracketed acronyms take markers of their own, numbered in text order, and the later
    // "BFV Andino" repeats number 2, not the full name's 1.
    EXPECT_EQ(tapado(t, lista({tramo(t, "Banco Ferrox Valle Andino", "org"),
                               tramo(t, "Tecnologías Avanzadas S.L.", "org")})),
              "[ORGANIZATION_1] ([ORGANIZATION_2]) y [ORGANIZATION_3] ([ORGANIZATION_4]) firman. Paga "
              "[ORGANIZATION_2].");
  });
}

TEST(TapadoDelDocumento, LaFirmaEnMayusculas) {
  en_un_hilo_nuevo([] {
    const std::string t = "Le escribe Ana Ruiz para confirmar la cita.\n\nUn saludo,\nANA RUIZ";
    // The span covers the mixed-case name alone, so the signature in capitals has to be matched to
    // it regardless of case.
    EXPECT_EQ(tapado(t, lista({tramo(t, "Ana Ruiz", "person")})),
              "Le escribe [PERSON_1] para confirmar la cita.\\n\\nUn saludo,\\n[PERSON_1]");
  });
}

}  // namespace
}  // namespace motor
