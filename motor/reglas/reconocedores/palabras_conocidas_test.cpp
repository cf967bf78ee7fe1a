#include "motor/reglas/reconocedores/palabras_conocidas.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "motor/texto/predicados_de_palabras.h"

namespace motor {
namespace {

struct Caso {
  std::string palabra;
  bool esperada;
};

TEST(PalabrasConocidas, PalabraDeLetras) {
  for (const Caso& c : std::vector<Caso>{{"O'Neill", true},
                                         {"Jean-Luc", true},
                                         {"D\u2019Amico", true},
                                         {"Jose\u0301", true},
                                         {"\u00aaa", true},
                                         {"-Ana", false},
                                         {"Ana-", false},
                                         {"'Ana", false},
                                         {"Ana\u2019", false},
                                         {"Ana2", false},
                                         {"A.B.", false},
                                         {"Ana Ruiz", false},
                                         {"Puig\u2010Serra", false},  // the typographic hyphen is no hyphen-minus
                                         {"", false}})
    EXPECT_EQ(es_palabra_de_letras(c.palabra), c.esperada) << c.palabra;
}

TEST(PalabrasConocidas, FormaJuridica) {
  for (const Caso& c : std::vector<Caso>{{"S.L.", true},
                                         {"s. l.", true},
                                         {"S.A.U.", true},
                                         {"Inc.", true},
                                         {"LTD", true},
                                         {"S. Coop.", true},
                                         {"Incorporated", true},
                                         {"S.C.C.L.", true},
                                         {"Pty", true},
                                         {"Pty. Ltd.", false},  // its letters run together: "ptyltd"
                                         {"S.L.L.P.", false},
                                         {"GmbH", false},
                                         {"S\u00c0", false},    // the accented letter is dropped: "s"
                                         {"IncorporatedCo", false},
                                         {"Incorporatedxxxx", false},  // 16 letters
                                         {"", false},
                                         {"...", false}})
    EXPECT_EQ(es_forma_juridica(c.palabra), c.esperada) << c.palabra;
}

TEST(PalabrasConocidas, PalabraConocida) {
  const std::vector<Caso> casos = {{"Contrato", true},
                                   {"FACTURA", true},
                                   {"Rechnung", true},
                                   {"Mi\u00e9rcoles", true},
                                   {"the", true},
                                   {"Verwaltungsgesellschaft", true},  // by its ending
                                   {"Rapidamente", true},
                                   {"Stratosphere", true},  // the English dictionary
                                   {"BATTERY", true},
                                   {"Mark", false},         // a proper noun in the dictionary too
                                   {"Baker", false},
                                   {"Willow", false},       // a given name of the birth statistics
                                   {"Destiny", false},
                                   {"Ferrer", false},
                                   {"Garc\u00eda", false},
                                   {"Contrato2", false},
                                   {"O'Neill", false},
                                   {"Jean-Luc", false},
                                   {"Stra\u00dfe", false},  // ß folds to no letter a-z
                                   {std::string(25, 'a'), false}};
  for (const Caso& c : casos) EXPECT_EQ(es_palabra_conocida(c.palabra), c.esperada) << c.palabra;
  // The memo holds a few words: words asked again, in turn or in another order, and more of
  // them than it holds, keep their own answers.
  for (int k = 0; k < 3; ++k) {
    for (auto c = casos.rbegin(); c != casos.rend(); ++c) EXPECT_EQ(es_palabra_conocida(c->palabra), c->esperada) << c->palabra;
    for (const Caso& c : casos) EXPECT_EQ(es_palabra_conocida(c.palabra), c.esperada) << c.palabra;
    for (char a = 'a'; a <= 'z'; ++a)
      for (char b = 'a'; b <= 'e'; ++b) EXPECT_FALSE(es_palabra_conocida(std::string("qzx") + a + b)) << a << b;
    EXPECT_TRUE(es_palabra_conocida("Factura"));
    EXPECT_TRUE(es_palabra_conocida("Factura"));
    EXPECT_FALSE(es_palabra_conocida("Ferrer"));
  }
}

// The shipped lexicons of the five languages besides English: everyday words of letters,
// contracts, invoices and clinical notes are known, while words that are also given names or
// surnames (months and colours among them) stay unknown so that they can still start a name.
// The thread's memo is wiped when a detection ends: the answers after a wipe are those before
// it, word for word, and a wiped slot matches no word, not even the empty one.
TEST(PalabrasConocidas, ElOlvidoNoCambiaLasRespuestas) {
  const std::vector<std::string_view> palabras = {"Contrato", "Mark", "", "FACTURA", "Baker", "Contrato", "", "Mark"};
  std::vector<bool> antes, despues;
  for (const std::string_view w : palabras) antes.push_back(es_palabra_conocida(w));
  olvidar_palabras_conocidas();
  for (const std::string_view w : palabras) {
    despues.push_back(es_palabra_conocida(w));
    olvidar_palabras_conocidas();
  }
  EXPECT_EQ(antes, despues);
  EXPECT_EQ(antes, (std::vector<bool>{true, false, false, true, false, true, false, false}));
}

TEST(PalabrasConocidas, LexicosDeCadaIdioma) {
  for (const Caso& c : std::vector<Caso>{{"Alquiler", true},
                                         {"Fianza", true},
                                         {"VENCIMIENTO", true},
                                         {"H\u00edgado", true},
                                         {"Fiador", true},
                                         {"Sa\u00fade", true},
                                         {"Recebemos", true},
                                         {"Rem\u00e9dio", true},
                                         {"Quittance", true},
                                         {"Loyer", true},
                                         {"\u00c9ch\u00e9ance", true},
                                         {"Ordonnance", true},
                                         {"Scadenza", true},
                                         {"Bonifico", true},
                                         {"Ricetta", true},
                                         {"K\u00fcndigung", true},
                                         {"Miete", true},
                                         {"Befund", true},
                                         {"Mahnung", true},
                                         {"Arzt", true},
                                         {"Rosa", false},
                                         {"Pilar", false},
                                         {"Blanco", false},
                                         {"Julio", false},
                                         {"Abril", false},
                                         {"Mas", false},       // a Catalan surname, though also "más"
                                         {"Silva", false},
                                         {"Rocha", false},
                                         {"Dias", false},
                                         {"Avril", false},
                                         {"Gentile", false},
                                         {"Conti", false},
                                         {"Domenica", false},
                                         {"Chiara", false},
                                         {"Otto", false},
                                         {"August", false},
                                         {"Lange", false},
                                         {"Richter", false}})
    EXPECT_EQ(es_palabra_conocida(c.palabra), c.esperada) << c.palabra;
}

TEST(PalabrasConocidas, TerminacionDeCompuesto) {
  for (const Caso& c : std::vector<Caso>{{"verwaltung", false},    // 10 bytes: never
                                         {"averwaltung", true},    // 11 bytes, "ung"
                                         {"abcdeschaft", true},    // 11 bytes, 6-byte ending
                                         {"abcschaften", false},   // an 8-byte ending would leave 3
                                         {"gesellschaften", true},
                                         {"administracion", true},
                                         {"abcdefghijk", false}})
    EXPECT_EQ(tiene_terminacion_de_compuesto(c.palabra), c.esperada) << c.palabra;
}

TEST(PalabrasConocidas, ListaExcluida) {
  struct CasoDeLista {
    std::vector<std::string_view> palabras;
    bool esperada;
  };
  for (const CasoDeLista& c : std::vector<CasoDeLista>{{{"fulano"}, true},
                                                       {{"dear", "sir"}, true},
                                                       {{"querido", "muy", "senor"}, true},
                                                       {{"sir"}, false},
                                                       {{"Dear", "Sir"}, false},  // no folding here
                                                       {{"muy", "bien", "senor"}, false},  // never the first with the third
                                                       {{"dear sir"}, true},
                                                       {{}, false}}) {
    std::string como;
    for (std::string_view w : c.palabras) como += std::string(w) + "|";
    EXPECT_EQ(lista_excluida_contiene(c.palabras), c.esperada) << como;
  }
}

TEST(PalabrasConocidas, ListasPlegadasSinPuntos) {
  for (const Caso& c : std::vector<Caso>{{"Adesso", true},
                                         {"ADESSO...", true},
                                         {"Already.", true},
                                         {"Ferrer", false},
                                         {"...", false}})
    EXPECT_EQ(en_listas_plegadas_sin_puntos(c.palabra), c.esperada) << c.palabra;
}

TEST(PalabrasConocidas, PalabraLibre) {
  for (const Caso& c : std::vector<Caso>{{"Ferrer", true},
                                         {"Garc\u00eda.", true},   // the lists see "García", the tables the dot too
                                         {"Alejandro", false},     // first short-word list
                                         {"Abogados", false},      // second short-word list
                                         {"El", false},            // first fingerprint table
                                         {"Grupo", false},         // second fingerprint table
                                         {"Cliente", false},       // third fingerprint table
                                         {"Cliente.", true},       // ... which sees the full stop
                                         {"Factura", false},       // known word
                                         {"Doctor.", false},       // folded list of the English pass, dot dropped
                                         {"Agosto", false},        // a Portuguese-pass list
                                         {"Abteilung", false},
                                         {"Adesso", false},        // an Italian-pass list
                                         {"S.L.", false},          // legal form
                                         {"fulano", false},        // exclusion set, as written
                                         {"fulano.", true},        // the full stop included
                                         {"Fulano", true}})        // ... and only as written
    EXPECT_EQ(es_palabra_libre(c.palabra), c.esperada) << c.palabra;
}

}  // namespace
}  // namespace motor
