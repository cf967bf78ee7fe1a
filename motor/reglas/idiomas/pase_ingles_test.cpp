#include "motor/reglas/idiomas/pase_ingles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/idiomas/nombres_de_prueba.h"

namespace motor {
namespace {

std::vector<Tramo> tramos_del_pase(const std::string& texto, uint32_t idiomas = kTodosLosIdiomasDeLasReglas) {
  static const auto catalogo = nuevo_catalogo_de_reglas();
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  std::vector<Tramo> tramos;
  detectar_en_ingles(texto, fichas, *catalogo, idiomas, tramos);
  return tramos;
}

std::string personas_del_pase(const std::string& texto, uint32_t idiomas = kTodosLosIdiomasDeLasReglas) {
  std::vector<Tramo> tramos = tramos_del_pase(texto, idiomas);
  std::erase_if(tramos, [](const Tramo& t) { return t.categoria == categoria::kDireccion; });
  return textos_de_personas(texto, tramos);
}

TEST(PaseIngles, PersonasTrasTitulosSaludosYCierres) {
  const struct {
    std::string texto, esperado;
  } casos[] = {
      {"", ""},
      {"Dear Sarah,\nThank you.", "Sarah"},
      {"Hi John,\nsee below.", "John"},
      {"Dear Sir,\nThank you.", ""},
      {"Dear Mr Whitfield,\nThank you.", "Whitfield"},
      {"A/Prof. Jane Doe agreed.", "Jane Doe"},
      {"Assoc/Prof Jane Doe agreed.", "Jane Doe"},
      {"Professor Mark Lee agreed.", "Mark Lee"},
      {"Professor. Mark Lee agreed.", ""},      // only one space may follow the full word
      {"Smith, Professor Lee da Costa", ""},    // a list of surnames, not a title
      {"Kind regards,\nJohn Smith", "John Smith"},
      {"Yours sincerely,\n\nMary Jones\n", "Mary Jones"},
  };
  for (const auto& c : casos) EXPECT_EQ(personas_del_pase(c.texto), c.esperado) << c.texto;
}

// The address spans of the pass, "|" between them.
std::string direcciones_del_pase(const std::string& texto) {
  std::string r;
  for (const Tramo& t : tramos_del_pase(texto)) {
    if (t.categoria != categoria::kDireccion) continue;
    if (!r.empty()) r += "|";
    r += texto.substr(t.inicio, t.fin - t.inicio);
    EXPECT_EQ(t.confianza, 1);
  }
  return r;
}

TEST(PaseIngles, BloquesQueTerminanEnUnCodigoPostalBritanico) {
  const struct {
    std::string texto, esperado;
  } casos[] = {
      {"Flat 4, 22 Baker Street\nLondon NW1 6XE\n", "Flat 4, 22 Baker Street\nLondon NW1 6XE"},
      {"Write to 10 Downing Street, London SW1A 2AA today", "10 Downing Street, London SW1A 2AA"},
      {"Baker Street\nLondon NW1 6XE\n", ""},                // no house number in the block
      {"22 Baker Street\nLONDON\nNW1 6XE\n", "22 Baker Street\nLONDON\nNW1 6XE"},
      {"22 Baker Street\nLONDON\nNW1 6XE and more", ""},   // the postcode does not end its line
      {"22 Baker Street, london nw1 6xe", ""},
      {"NW1 6XE", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(direcciones_del_pase(c.texto), c.esperado) << c.texto;
}

TEST(PaseIngles, SinSuBitNoBuscaNada) {
  EXPECT_EQ(personas_del_pase("Dear Sarah,\nKind regards,\nJohn Smith", kTodosLosIdiomasDeLasReglas & ~kIdiomaIngles),
            "");
}

// Every text goes through the pass: prose and letters of the other five languages, with
// their own salutations, titles and closings, get no span from it. A title written the same
// in every language ("Dr.") still gives the name after it.
TEST(PaseIngles, CallaEnLosOtrosIdiomas) {
  const struct {
    std::string texto, esperado;
  } casos[] = {
      {"Estimada Ana L\xC3\xB3pez,\nle escribo por el contrato. El Dr. Garc\xC3\xAD" "a lo firm\xC3\xB3 ayer.\n"
       "Saludos cordiales,\nJuan P\xC3\xA9rez",
       "Garc\xC3\xAD" "a"},
      {"Chère Madame Dubois,\nje vous remercie de votre lettre. Le professeur Martin viendra lundi.\n"
      "Bien cordialement,\nPierre Lefèvre", ""},
      {"Sehr geehrte Frau Weber,\nvielen Dank für Ihr Schreiben. Herr Koch ruft morgen an.\n"
      "Mit freundlichen Grüßen\nEva Koch", ""},
      {"Gentile Dott. Rossi,\nla ringrazio per la lettera. Il signor Bianchi arriverà domani.\n"
      "Cordiali saluti,\nMarco Verdi", ""},
      {"Prezado Sr. Silva,\nobrigado pela carta. A professora Costa chega amanhã.\n"
      "Atenciosamente,\nJoão Santos", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(personas_del_pase(c.texto), c.esperado) << c.texto;
}

}  // namespace
}  // namespace motor
