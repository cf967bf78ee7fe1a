#include <gtest/gtest.h>

#include <string>

#include "motor/datos/codigos_de_categoria.h"
#include "motor/datos/listas_veladas.h"
#include "motor/reglas/idiomas/pase_aleman_de_prueba.h"
#include "motor/reglas/idiomas/reglas_del_pase_aleman.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

using pruebas::tramos_del_pase_aleman;

void comprobar(std::initializer_list<pruebas::CasoDelPaseAleman> casos, bool ocr = false) {
  pruebas::comprobar_pase_aleman(casos, 0, ocr);
}

TEST(PersonasDelPaseAleman, PartesDeUnaCausa) {
  comprobar({
      {"In Sachen Müller ./. Schmidt wegen Forderung", "236:1:Müller"},
      {"In Sachen Hans Peter Müller ./. Schmidt", "236:1:Hans Peter Müller"},
      {"In Sachen Anna Maria Luise Müller ./. Schmidt", ""},  // four name words
      {"In Sachen Müller\n./. Schmidt", ""},                  // a line break before the mark
      {"Sachen Müller ./. Schmidt", ""},                      // Sachen needs "In" before it
      {"Rechtsstreit Weber /. Koch", "236:1:Weber"},
      {"Rechtsstreit Weber und Koch", ""},  // no "/." in the text
  });
}

TEST(PersonasDelPaseAleman, NombresTrasPapelesYTratamientos) {
  comprobar({
      {"der Mieter Hans Weber zahlt", "236:1:Hans Weber"},
      {"der Mieter Weber zahlt", ""},  // the role word asks for two name words
      {"Bitte an Herrn Weber weiterleiten.", "236:1:Weber"},
      {"Bitte an Herrn Dr. Weber weiterleiten.", ""},  // a title after Herrn: left to the phrase passes
      {"Gespräch mit Herrn Sehr weiter", ""},          // a word that never opens a name
      {"Bitte Herrn Weber fragen.", ""},               // no word of the list before Herrn
      {"Klage gegen den Beklagten Meier wird erhoben.", "236:1:Meier"},
      {"Klage mit den Beklagten Meier wird erhoben.", ""},  // one name word needs "gegen"
  });
}

TEST(PersonasDelPaseAleman, Fechas) {
  comprobar({
      {"Geburtsdatum: 23.04.1952", "235:1:23.04.1952"},
      // Labels of two words, after a space and after a full stop; one that opens with a
      // character of Latin-1; a word that opens no label.
      {"Geboren am 23.04.1952", "235:1:23.04.1952|235:1:23.04.1952"},
      {"Geb. am 23.04.1952", "235:1:23.04.1952|235:1:23.04.1952"},
      {"Gültig bis: 23.04.1952", "235:1:23.04.1952"},
      {"gültig ab 23.04.1952", ""},
      {"Geburtstag: 23.04.1952", ""},
      {"Berlin, den 5. März 2024", "235:1:5. März 2024"},
      {"Berlin, Montag am 5. März 2024", "235:1:5. März 2024|235:1:5. März 2024"},
      {"Anna Schneider (*12.04.1980)", "236:1:Anna Schneider|235:1:12.04.1980"},
      {"Anna Schneider, geb. 12.04.1980", "235:1:12.04.1980|236:1:Anna Schneider|235:1:12.04.1980"},
      {"Anna Schneider, geb.\n12.04.1980", ""},  // a line break after the marker
      {"Die Frist (*12.04.1980) läuft.", ""},    // no name before the asterisk
  });
}

// The ends and lengths of the date labels' first words, which turn a token with a space
// after it away before a digit is sought in its reach, keep every ASCII first word as it is
// written, capitalised and in capitals, a one-letter word and the longest among them.
TEST(PersonasDelPaseAleman, LosPlieguesDeLosRotulosDeFechaGuardanCadaPrimeraPalabra) {
  const ParesDePliegues& pliegues = pliegues_de_rotulos_de_fecha_alemanes();
  size_t leidas = 0;
  alguna_entrada_velada(datos::frases_ante_fecha_de, [&](std::string_view e) {
    const std::string_view primera = e.substr(0, e.find(' '));
    if (primera.empty() || !bytes_ascii(primera)) return false;
    std::string capital(primera), mayusculas(primera);
    capital[0] = a_mayuscula_ascii(capital[0]);
    for (char& c : mayusculas) c = a_mayuscula_ascii(c);
    for (const std::string& w : {std::string(primera), capital, mayusculas}) EXPECT_TRUE(pliegues.puede_ascii(w)) << w;
    ++leidas;
    return false;
  });
  EXPECT_GT(leidas, 0u);
}

TEST(PersonasDelPaseAleman, SaludosYFirmas) {
  comprobar({
      {"Sehr geehrte Frau Schneider,\nvielen Dank.", "236:1:Schneider"},
      {"Liebe Frau Schneider,\r\nvielen Dank.", "236:1:Schneider"},
      {"Sehr geehrte Frau Schneider, vielen Dank.", ""},  // more text after the comma
      {"Wir danken Frau Schneider,\nSie half.", ""},      // no salutation phrase before Frau
      {"Mit freundlichen Grüßen\nHans Müller", "236:1:Hans Müller"},
      {"Mit freundlichen Grüßen,\nHans Müller", "236:1:Hans Müller"},
      {"Viele Grüße, Anna", "236:1:Anna"},
      // The closing in ASCII or in capitals; a word of G and another letter is none.
      {"Viele Gruesse, Anna", "236:1:Anna"},
      {"Viele GRUSS, Anna", "236:1:Anna"},
      {"Viele Gläser, Anna", ""},
      {"Mit freundlichen Grüßen aus Berlin\nHans Müller", ""},  // other text after the formula
      {"i.A. Petra Klein", "236:1:Petra Klein"},
      {"i. A. Petra Klein", "236:1:Petra Klein"},
      {"i.V.Petra Klein", ""},  // no space after the dot
      {"Hallo Petra,\nwie geht's?", "236:1:Petra"},
      {"Hallo zusammen,\nwie geht's?", ""},
      {"Guten Tag Jens,\ndanke.", "236:1:Jens"},
      // A greeting of three letters, and a word of its first letter and length that is none.
      {"Hey Jens,\ndanke.", "236:1:Jens"},
      {"Hoy Jens,\ndanke.", ""},
          {"Moien Pol, den Termin hast du?", "236:1:Pol"},
      {"Liebe Grüße\nAnna", "236:1:Anna"},
  });
}

TEST(PersonasDelPaseAleman, ParticulaSoloEnTextoReconocido) {
  comprobar({{"Schreiben an Herrn von Stein, bitte", ""}});
  comprobar({{"Schreiben an Herrn von Stein, bitte", "236:1:von Stein"},
             {"Schreiben an Herrn und Stein, bitte", ""},
             {"Schreiben an Herrn von Stein bitte", ""}},
            true);
}

}  // namespace
}  // namespace motor
