#include "motor/reglas/idiomas/pase_ingles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/perfil.h"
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
      {"The tenant, JOHN SMITH, signed.", "JOHN SMITH"},
      {"IMPORTANT NOTICE FOR ALL TENANTS", ""},
      {"Dear Mr Whitfield,\nThank you.", "Whitfield"},
      {"A/Prof. Jane Doe agreed.", "Jane Doe"},
      {"Assoc/Prof Jane Doe agreed.", "Jane Doe"},
      {"Professor Mark Lee agreed.", "Mark Lee"},
      {"Professor. Mark Lee agreed.", ""},      // only one space may follow the full word
      {"Smith, Professor Lee da Costa", ""},    // a list of surnames, not a title
      {"Kind regards,\nJohn Smith", "John Smith"},
      {"Yours sincerely,\n\nMary Jones\n", "Mary Jones"},
      {"Hello Mary,\nthanks.", "Mary"},
      {"Good morning Paul,\nthanks.", "Paul"},
      {"Dear Ms Fletcher,\nSaid George Whitaker", "Fletcher"},  // the verb opening the next line is no name
      {"Dear Ms Fletcher,\nthe meeting is on.", "Fletcher"},
      {"The report by Jane Smith, PhD is ready.", "Jane Smith"},
      {"Prof Alan Grant, QC agreed.", "Alan Grant|Alan Grant"},
      {"The cohort of Smith, MA 2019", ""},
      {"G'day Bruce!", "Bruce"},
      {"G'day Bruce Wayne", ""},
      // Name labels at a line start: one word, then a day and month after the name; two
      // words, the name ending the line or followed by a comma.
      {"Notes\nMet Anna Price, 3 May at the office", "Anna Price"},
      {"Met Anna Price at the office", ""},
      {"Met Anna Price, then left", ""},
      {"Our contact Jane Doe\nRef 12", "Jane Doe"},
      {"Our contact Jane Doe, aged 40", "Jane Doe"},
      {"Our contact Jane Doe is here", ""},
      {"We met Anna Price, 3 May", ""},  // not at a line start
      // A label is read in any case, and a word of its length and capital is no label.
      {"OUR CONTACT Jane Doe\nRef 12", "Jane Doe"},
      {"MET Anna Price, 3 May at the office", "Anna Price"},
      {"Oak contact Jane Doe\nRef 12", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(personas_del_pase(c.texto), c.esperado) << c.texto;
}

// A salutation's first word is told by its length and first letter before its fingerprint:
// the gate must let through every case of it and a word with other bytes, which folds.
TEST(PaseIngles, PrimerasPalabrasDeSaludo) {
  const struct {
    std::string texto, esperado;
  } casos[] = {
      {"HELLO Mary,\nthanks.", "Mary"},
      {"hello Mary,\nthanks.", "Mary"},
      {"Hell Mary,\nthanks.", ""},
      {"Hellos Mary,\nthanks.", ""},
      {"H\u00e9llo Mary,\nthanks.", "Mary"},
      {"GOOD MORNING Paul,\nthanks.", "Paul"},
      {"Goodd morning Paul,\nthanks.", ""},
      {"Dea Sarah,\nThank you.", ""},
      {"DEAR Sarah,\nThank you.", "Sarah"},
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

// The spans of one category, "|" between them, with their confidence when asked.
std::string del_pase(const std::string& texto, uint8_t categoria, uint32_t idiomas = kTodosLosIdiomasDeLasReglas,
                     bool con_confianza = false) {
  std::string r;
  for (const Tramo& t : tramos_del_pase(texto, idiomas)) {
    if (t.categoria != categoria) continue;
    if (!r.empty()) r += "|";
    r += texto.substr(t.inicio, t.fin - t.inicio);
    if (con_confianza) {
      r += '/';
      r += static_cast<char>('0' + t.confianza);
    }
  }
  return r;
}

// The second table of phrases before a name is asked only where no phrase of the first
// starts; the name after it is read even before a legal form, and only after one space.
TEST(PaseIngles, PersonasTrasLaSegundaTablaDeFrases) {
  const struct {
    std::string texto, esperado;
  } casos[] = {
      {"Managing Director Jane Smith, Acme Ltd", "Jane Smith"},
      {"The minutes were witnessed by Peter Lloyd and filed.", "Peter Lloyd"},
      {"Chairman Robert Hale opened the meeting.", "Robert Hale"},
      {"the chairman Robert Hale opened the meeting.", "Robert Hale"},
      {"Chairman: Robert Hale", ""},
      {"Chairman Robert", "Robert"},
      {"Company Secretary Harbour Lights Ltd", ""},
      {"in the presence of Mary Jones, solicitor", "Mary Jones"},
      {"the chairman of the board", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(del_pase(c.texto, categoria::kPersona), c.esperado) << c.texto;
}

TEST(PaseIngles, LineasDeCalle) {
  const struct {
    std::string texto, esperado;
  } casos[] = {
      {"They live at 22 Acacia Lane now.", "22 Acacia Lane/1"},
      {"They live on Acacia Lane now.", ""},                 // a second-list word needs a number
      {"They live on Collins Street now.", "Collins Street/0"},
      {"We met in 1999 Collins Street.", "Collins Street/0"},  // a year is no house number
      {"Shop 3, 12 Main St, Springfield", "12 Main St/1"},
      {"at St Kilda Road", "St Kilda Road/0"},               // "St" before a name is a saint
      {"Deliver to:\n14 HIGH ST UNIT 3\n", "14 HIGH ST UNIT 3/1"},
      {"we saw 14 HIGH ST UNIT 3 there", ""},               // a line in capitals needs its context
      {"Send it to PO Box 1234, Perth", "1234/1"},
      {"Send it to P.O. Box 1234567", ""},                   // seven digits are no box number
      {"Locked Bag 7\nSydney", "7/1"},
      {"Deliver to:\n14 HIGH ST\n", "14 HIGH ST/1"},
      {"at 12 Main ST, Leeds", ""},                        // "ST" in capitals after a capitalised name
      {"They live on Collins StReet now.", ""},            // a street word must be capitalised
      {"They live on Collins STREET now.", ""},
      {"Write to GPO Box 12, Perth", "12/1"},
      {"Private Bag 9\nPerth", "9/1"},
      {"Send it to Pablo Box 12", ""},                     // each phrase's own first word
  };
  for (const auto& c : casos) EXPECT_EQ(del_pase(c.texto, categoria::kDireccion, kTodosLosIdiomasDeLasReglas, true), c.esperado) << c.texto;
}

TEST(PaseIngles, EstadosYCodigosAustralianos) {
  const struct {
    std::string texto;
    uint32_t idiomas;
    std::string esperado;
  } casos[] = {
      {"Parliament House, Canberra ACT 2600", kTodosLosIdiomasDeLasReglas, "Canberra ACT 2600"},
      {"Melbourne NSW 3000", kTodosLosIdiomasDeLasReglas, ""},  // a Victorian postcode
      {"Melbourne VIC 3000", kTodosLosIdiomasDeLasReglas, "Melbourne VIC 3000"},
      {"Canberra ACT 2600", kTodosLosIdiomasDeLasReglas & ~kReglasAustralianas, ""},
      {"Bondi Beach, New South Wales 2026", kTodosLosIdiomasDeLasReglas, "Bondi Beach, New South Wales 2026"},
      {"Bondi Beach New South Wales 2026", kTodosLosIdiomasDeLasReglas, ""},  // a state in full needs its comma
      {"Deliver to:\nPARRAMATTA NSW 2150\n", kTodosLosIdiomasDeLasReglas, "PARRAMATTA NSW 2150"},
      {"Darwin NT 0800", kTodosLosIdiomasDeLasReglas, "Darwin NT 0800"},
      {"Canberra ACT\n2600", kTodosLosIdiomasDeLasReglas, "Canberra ACT\n2600"},  // the postcode on the next line
  };
  for (const auto& c : casos) EXPECT_EQ(del_pase(c.texto, categoria::kDireccion, c.idiomas), c.esperado) << c.texto;
}

TEST(PaseIngles, EmpresasYNombresComerciales) {
  const struct {
    std::string texto;
    uint32_t idiomas;
    std::string esperado;
  } casos[] = {
      {"We wrote to Northwind Traders Ltd about it.", kTodosLosIdiomasDeLasReglas, "Northwind Traders Ltd"},
      {"We wrote to Northwind Traders Ltd. about it.", kTodosLosIdiomasDeLasReglas, "Northwind Traders Ltd"},
      {"Invoice from Acme Widgets Pty Ltd today", kTodosLosIdiomasDeLasReglas, "Acme Widgets Pty Ltd"},
      {"Invoice from Acme Widgets Pty Ltd today", kTodosLosIdiomasDeLasReglas & ~kReglasAustralianas,
       "Acme Widgets Pty Ltd"},
      {"Invoice from ACME WIDGETS PTY LTD today", kTodosLosIdiomasDeLasReglas, "ACME WIDGETS PTY LTD"},
      {"Bank of Scotland Inc", kTodosLosIdiomasDeLasReglas, "Bank of Scotland Inc"},
      {"We paid Textil Norte S.A. de C.V. last week.", kTodosLosIdiomasDeLasReglas, "Textil Norte S.A. de C.V."},
      {"Shipped by Hierros Ruiz SL to Leeds.", kTodosLosIdiomasDeLasReglas, "Hierros Ruiz SL"},
      {"Acme Widgets\tLtd", kTodosLosIdiomasDeLasReglas, ""},  // a tab is no gap before a legal form
      {"Jane Citizen t/as Blue Harbour Cafe, Manly", kTodosLosIdiomasDeLasReglas, "Blue Harbour Cafe"},
      {"Jane Citizen trading as Fish & Chips on the Bay.", kTodosLosIdiomasDeLasReglas, "Fish & Chips on the Bay"},
      {"Jane Citizen t/as   Blue Harbour Cafe", kTodosLosIdiomasDeLasReglas, ""},  // three spaces
      {"Jane Citizen t/as QB", kTodosLosIdiomasDeLasReglas, ""},                 // two letters
      {"Jane Citizen t/as Blue Harbour Cafe and Green Door Bar", kTodosLosIdiomasDeLasReglas,
       "Blue Harbour Cafe|Green Door Bar"},
      {"the Smith Family Superannuation Fund", kTodosLosIdiomasDeLasReglas, "Smith Family Superannuation Fund"},
      {"the Smith Family Superannuation Fund", kTodosLosIdiomasDeLasReglas & ~kReglasAustralianas, ""},
      {"the Industry Superannuation Fund", kTodosLosIdiomasDeLasReglas, ""},
      {"the Mining Industry Superannuation Fund", kTodosLosIdiomasDeLasReglas, "Mining Industry Superannuation Fund"},
  };
  for (const auto& c : casos) EXPECT_EQ(del_pase(c.texto, categoria::kOrganizacion, c.idiomas), c.esperado) << c.texto;
  EXPECT_EQ(del_pase("Accounts for the year ending 2024 are due.", categoria::kReferencia), "2024");
}

TEST(PaseIngles, BloquesQueTerminanEnUnCodigoPostalBritanico) {
  const struct {
    std::string texto, esperado;
  } casos[] = {
      {"Flat 4, 22 Baker Street\nLondon NW1 6XE\n", "22 Baker Street|Flat 4, 22 Baker Street\nLondon NW1 6XE"},
      {"Write to 10 Downing Street, London SW1A 2AA today", "10 Downing Street|10 Downing Street, London SW1A 2AA"},
      {"Flat 4, 22 Acacia Close\nLondon NW1 6XE\n", "22 Acacia Close|Flat 4, 22 Acacia Close\nLondon NW1 6XE"},
      {"Acacia Close\nLondon NW1 6XE\n", ""},                // no house number in the block
      {"22 Acacia Close\nLONDON\nNW1 6XE\n", "22 Acacia Close|22 Acacia Close\nLONDON\nNW1 6XE"},
      {"22 Acacia Close\nLONDON\nNW1 6XE and more", "22 Acacia Close"},   // the postcode does not end its line
      {"22 Acacia Close, london nw1 6xe", "22 Acacia Close"},
      {"NW1 6XE", ""},
      // Without a house number the block needs an address phrase in the 48 characters
      // before it, or before its postcode.
      {"Registered office: Acacia House, Bristol BS8 1TH", "Acacia House, Bristol BS8 1TH"},
      {"Our address is Acacia House, Bristol BS8 1TH.", "Acacia House, Bristol BS8 1TH"},
      {"Head Office\nAcacia House\nBristol BS8 1TH\n", "Head Office\nAcacia House\nBristol BS8 1TH"},
      {"We met at Acacia House, Bristol BS8 1TH.", ""},
      {"Registered office as agreed by the board of directors in May: Acacia House, Bristol BS8 1TH", ""},
      // Every shape of outward code, a postcode written without its space, and GIR 0AA.
      {"Write to 1 Main Street, London W1 1AA today", "1 Main Street|1 Main Street, London W1 1AA"},
      {"22 Acacia Close\nLondon M60 1AA\n", "22 Acacia Close|22 Acacia Close\nLondon M60 1AA"},
      {"22 Acacia Close\nLondon EC1A 1BB\n", "22 Acacia Close|22 Acacia Close\nLondon EC1A 1BB"},
      {"22 Acacia Close, London SW1A2AA", "22 Acacia Close|22 Acacia Close, London SW1A2AA"},
      {"1 Acacia Close\nLondon GIR 0AA\n", "1 Acacia Close|1 Acacia Close\nLondon GIR 0AA"},
  };
  for (const auto& c : casos) EXPECT_EQ(direcciones_del_pase(c.texto), c.esperado) << c.texto;
}

TEST(PaseIngles, FechasConNombreDeMes) {
  const struct {
    std::string texto, esperado;
  } casos[] = {
      {"Bristol\n12 March 2024\nDear Sarah,", "12 March 2024"},
      {"Monday, 12 March 2024", "12 March 2024"},
      {"Dated: 3rd May 2023 at noon", "3rd May 2023"},
      {"We met on 12 March 2024 in Leeds.", ""},   // inside running text: not this rule's
      {"12 March 2024 was a Tuesday.", ""},       // a date at a line start must end its line
      {"Friday, 12 March 2024", "12 March 2024"},
      {"Date: 12 March 2024", "12 March 2024"},
      {"FRIDAY, 12 March 2024", ""},               // the weekday is written capitalised
      {"Fred, 12 March 2024", ""},
      // Every word of the list, and words of the same first letter and length that are none.
      {"Tuesday, 12 March 2024", "12 March 2024"},
      {"Wednesday, 12 March 2024", "12 March 2024"},
      {"Thursday on 5 April 2024", "5 April 2024"},
      {"Saturday: 12 March 2024", "12 March 2024"},
      {"Sunday, 12 March 2024", "12 March 2024"},
      {"Dated 12 March 2024", "12 March 2024"},
      {"Mondax, 12 March 2024", ""},
      {"Datum: 12 March 2024", ""},
      {"Thursdays, 12 March 2024", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(del_pase(c.texto, categoria::kFecha), c.esperado) << c.texto;
}

// The cue words of the cue rules, each word read once per text and asked again at every
// later occurrence: a word that is the cue of two rules ("is") is asked by both, a cue
// written in capitals is the same cue, and a cue with no name after it reads nothing. A name
// also read by a phrase before it comes twice.
TEST(PaseIngles, NombresTrasPalabrasGuiaRepetidas) {
  const struct {
    std::string texto, esperado;
  } casos[] = {
      {"The form was signed by John Smith and the letter written by Mary Jones", "John Smith|John Smith|Mary Jones"},
      {"The form was signed by Smith, then written by Mary Jones", "Smith|Mary Jones"},
      {"My name is Ann Lee. His name is Smith. The name is Brown.", "Ann Lee|Ann Lee|Smith"},
      {"his name is Smith\nher name is Jane Doe", "Smith|Jane Doe"},
      {"His name is Smith. HIS NAME IS Brown", "Smith|Brown"},
      {"a patient named Jane Doe and a dog called Rex Lee", "Jane Doe"},
      {"by the way, is it by John Smith?", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(personas_del_pase(c.texto), c.esperado) << c.texto;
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
