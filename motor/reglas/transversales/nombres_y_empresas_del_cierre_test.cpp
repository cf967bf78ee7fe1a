#include "motor/reglas/transversales/nombres_y_empresas_del_cierre.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "motor/nucleo/categorias.h"
#include "motor/reglas/tramos_de_prueba.h"
#include "motor/texto/plegado.h"

namespace motor {
namespace {

std::string describir(std::string_view texto, const std::vector<Tramo>& tramos) {
  return prueba::tramos_descritos(texto, tramos);
}

// One span of `categoria` over `valor` (its first occurrence), run through `paso`.
std::string con_tramo(std::string_view texto, std::string_view valor, uint8_t categoria,
                      void (*paso)(std::string_view, std::vector<Tramo>&)) {
  return prueba::un_tramo_tras_el_paso(texto, valor, categoria, paso);
}

TEST(NombreDelEncabezado, ANameAloneAboveAnAddress) {
  struct Caso {
    std::string_view texto, tramos;
  };
  constexpr Caso kCasos[] = {
      {"Ana Gil Pons  \nCalle Mayor 5\nMadrid", "[Calle Mayor 5]238 [Ana Gil Pons]236 "},
      {"  Ana Gil\n  Calle Mayor 5", "[Calle Mayor 5]238 [Ana Gil]236 "},
      {"\n\r\t\v\f Ana Gil\nCalle Mayor 5", "[Calle Mayor 5]238 [Ana Gil]236 "},  // every blank before it
      {"Ana Gil Pons\nAtte.\nCalle Mayor 5", "[Calle Mayor 5]238 [Ana Gil Pons]236 "},  // the third line
      {"Ana Gil Pons\nAtte.\nSr.\nCalle Mayor 5", "[Calle Mayor 5]238 "},                // the fourth line
      {"Ana\nCalle Mayor 5", "[Calle Mayor 5]238 "},                                      // one word
      {"Ana Gil Pons Ruiz\nCalle Mayor 5", "[Calle Mayor 5]238 "},                        // four words
      {"Estimada Ana Gil\nCalle Mayor 5", "[Calle Mayor 5]238 "},                         // a stop word
  };
  for (const Caso& c : kCasos)
    EXPECT_EQ(con_tramo(c.texto, "Calle Mayor 5", categoria::kDireccion, nombre_del_encabezado), c.tramos) << c.texto;
  // A text of one line has no heading.
  EXPECT_EQ(con_tramo("Ana Gil Calle Mayor 5", "Calle Mayor 5", categoria::kDireccion, nombre_del_encabezado),
            "[Calle Mayor 5]238 ");
}

TEST(FormasDeEmpresa, CompanyFormsTurnPersonSpansIntoOrganisations) {
  struct Caso {
    std::string_view texto, valor, tramos;
  };
  constexpr Caso kCasos[] = {
      {"Firma: Silva Costa, Lda. em Lisboa", "Silva Costa", "[Silva Costa]237 "},
      {"Firma: Silva, Costa, Gomes, Lda.", "Silva, Costa, Gomes", "[Silva, Costa, Gomes]236 "},  // two commas
      {"Cliente: Acme Pty Ltd.", "Acme Pty Ltd.", "[Acme Pty Ltd.]237 "},
      {"Cliente: Smith & Jones Pty Ltd", "Smith & Jones Pty Ltd", "[Smith & Jones Pty Ltd]236 "},
      {"Cliente: Ana Gil", "Ana Gil", "[Ana Gil]236 "},
      {"Firma: Silva Costa\nLda. em Lisboa", "Silva Costa", "[Silva Costa]236 "},  // the form on the next line
      {"Cliente: Ana Gil S/A", "Ana Gil", "[Ana Gil]237 "},                    // the rest of the line is the form
      {"Cliente: Ana Gil,  Lda\nMadrid", "Ana Gil", "[Ana Gil]237 "},          // after a comma and blanks
      {"Cliente: Ana Gil Ld\nMadrid", "Ana Gil", "[Ana Gil]236 "},             // too short a rest
      {"Cliente: Ana Gil Ltda. Madrid", "Ana Gil", "[Ana Gil]237 "},           // the form opens a longer rest
      {"Cliente: Acme PTY. LTD.", "Acme PTY. LTD.", "[Acme PTY. LTD.]237 "},  // in capitals, with full stops
      {"Cliente: Acme, Pty Ltd", "Acme, Pty Ltd", "[Acme, Pty Ltd]236 "},     // a comma passes it over
  };
  for (const Caso& c : kCasos)
    EXPECT_EQ(con_tramo(c.texto, c.valor, categoria::kPersona, formas_de_empresa_tras_personas), c.tramos) << c.texto;
}

// Every occurrence of `valor` a person span; each is weighed with the rest of its own line.
TEST(FormasDeEmpresa, EachOccurrenceOfASpellingWithItsOwnLine) {
  struct Caso {
    std::string_view texto, valor, tramos;
  };
  constexpr Caso kCasos[] = {
      {"Silva Costa, Lda. y luego\nSilva Costa en Lisboa", "Silva Costa", "[Silva Costa]237 [Silva Costa]236 "},
      {"Silva Costa en Lisboa\nSilva Costa S.A. en Faro", "Silva Costa", "[Silva Costa]236 [Silva Costa]237 "},
      {"Acme Pty Ltd. y Acme Pty Ltd.", "Acme Pty Ltd.", "[Acme Pty Ltd.]237 [Acme Pty Ltd.]237 "},
      {"Silva, Costa, Gomes, Lda.\nSilva, Costa, Gomes Lda.", "Silva, Costa, Gomes",
       "[Silva, Costa, Gomes]236 [Silva, Costa, Gomes]236 "},
      {"Ana\nAna S.A.", "Ana", "[Ana]236 [Ana]236 "},
      {"Smith & Jones Ltda y Smith & Jones", "Smith & Jones", "[Smith & Jones]237 [Smith & Jones]236 "},
  };
  for (const Caso& c : kCasos) {
    std::vector<Tramo> tramos;
    for (size_t a = c.texto.find(c.valor); a != std::string_view::npos; a = c.texto.find(c.valor, a + 1))
      tramos.push_back({a, a + c.valor.size(), categoria::kPersona, 1, 0});
    formas_de_empresa_tras_personas(c.texto, tramos);
    EXPECT_EQ(describir(c.texto, tramos), c.tramos) << c.texto;
  }
}

// The legal-form test of each span's last word, in the text's order: a word right after one
// it looks like (the same length, the same first letters) is judged on its own letters.
TEST(FormasDeEmpresa, EachLastWordIsJudgedOnItsOwnLetters) {
  const std::string_view texto =
      "Anna Berger GmbH\nAnna Berger GmbX\nAnna Berger GmbH\nAnna Berger GmbH\nAnna Berger SA.\nAnna Berger SA\n"
      "Anna Berger Abcdefghijklmnop\nAnna Berger Abcdefghijklmnopq\nAnna Berger Inc";
  std::vector<Tramo> tramos;
  for (size_t a = 0; a < texto.size();) {
    const size_t fin = std::min(texto.find('\n', a), texto.size());
    tramos.push_back({a, fin, categoria::kPersona, 1, 0});
    a = fin + 1;
  }
  formas_de_empresa_tras_personas(texto, tramos);
  EXPECT_EQ(describir(texto, tramos),
            "[Anna Berger GmbH]237 [Anna Berger GmbX]236 [Anna Berger GmbH]237 [Anna Berger GmbH]237 "
            "[Anna Berger SA.]237 [Anna Berger SA]236 [Anna Berger Abcdefghijklmnop]236 "
            "[Anna Berger Abcdefghijklmnopq]236 [Anna Berger Inc]237 ");
}

TEST(SufijosJuridicos, ASuffixAfterANameMakesItACompany) {
  struct Caso {
    std::string_view texto, tramos;
  };
  constexpr Caso kCasos[] = {
      {"Vertrag mit Hans Berger GmbH & Co KG", "[Hans Berger GmbH]237 "},
      {"Vertrag mit Hans Berger AGB", "[Hans Berger]236 "},
      {"Contrat avec Hans Berger SARL.", "[Hans Berger SARL]237 "},
      {"Contrato con Hans Berger SA 2023", "[Hans Berger]236 "},
      {"Vertrag mit Hans Berger AG in Bern", "[Hans Berger AG]237 "},
      {"Contrat avec Hans Berger S\xC3\xA0rl", "[Hans Berger S\xC3\xA0rl]237 "},
      {"Vertrag mit Hans Berger ag", "[Hans Berger]236 "},
      {"Vertrag mit Hans Berger BG", "[Hans Berger]236 "},
  };
  for (const Caso& c : kCasos)
    EXPECT_EQ(con_tramo(c.texto, "Hans Berger", categoria::kPersona, sufijos_juridicos_tras_nombres), c.tramos) << c.texto;
  // Another span starting in the added stretch refuses the extension.
  const std::string_view texto = "Vertrag mit Hans Berger GmbH";
  std::vector<Tramo> tramos = {{12, 23, categoria::kPersona, 1, 0}, {24, 28, categoria::kIdentificador, 1, 0}};
  sufijos_juridicos_tras_nombres(texto, tramos);
  EXPECT_EQ(describir(texto, tramos), "[Hans Berger]236 [GmbH]233 ");
}

TEST(FrasesDeEmpresa, TheNameBeforeACompanyPhraseIsACompany) {
  const std::string_view texto = "Pagamos a Talleres Pérez Hermanos, S.L. el importe. Talleres Pérez Hermanos lo cobra.";
  std::vector<Tramo> tramos;
  frases_de_empresa(texto, minusculas_completas(texto), tramos);
  EXPECT_EQ(describir(texto, tramos), "[Talleres Pérez Hermanos]237 [Talleres Pérez Hermanos]237 ");

  // A person span ending right before ", " and the phrase becomes the company.
  std::vector<Tramo> persona = {{10, 34, categoria::kPersona, 1, 0}};
  frases_de_empresa(texto, minusculas_completas(texto), persona);
  EXPECT_EQ(describir(texto, persona), "[Talleres Pérez Hermanos]237 [Talleres Pérez Hermanos]237 ");

  // The label of the line, closed by ':', stays out of the name.
  const std::string_view rotulada = "Entity: Carrington Foods plc";
  std::vector<Tramo> sin_tramos;
  frases_de_empresa(rotulada, minusculas_completas(rotulada), sin_tramos);
  EXPECT_EQ(describir(rotulada, sin_tramos), "[Carrington Foods]237 ");
}

TEST(FrasesDeEmpresa, TheWalkBackStopsAtTheLineStartAndTheFifthCapitalisedWord) {
  struct Caso {
    std::string_view texto, tramos;
  };
  constexpr Caso kCasos[] = {
      {"Saludos Ana\nTalleres Pérez Hermanos, S.L. paga.", "[Talleres Pérez Hermanos]237 "},
      {"Pago a Hijos de Pérez, S.L. hoy.", "[Hijos de Pérez]237 "},
      {"Pago a Talleres Pérez Gil Ruiz Sanz Hermanos, S.L. hoy.", "[Pérez Gil Ruiz Sanz Hermanos]237 "},
      {"Pago a Pérez, S.L. hoy.", ""},  // one capitalised word alone
  };
  for (const Caso& c : kCasos) {
    std::vector<Tramo> tramos;
    frases_de_empresa(c.texto, minusculas_completas(c.texto), tramos);
    EXPECT_EQ(describir(c.texto, tramos), c.tramos) << c.texto;
  }
}

// A span of another kind over any byte of the name refuses it, over its last word as over its
// first; one that only touches the name at either end leaves it.
TEST(FrasesDeEmpresa, ASpanOverTheNameRefusesItAndOneThatTouchesItDoesNot) {
  const std::string_view texto = "Pago a Talleres P\u00E9rez Hermanos, S.L. hoy.";
  struct Caso {
    std::string_view valor, tramos;
  };
  constexpr Caso kCasos[] = {
      {"rman", "[rman]235 "},
      {"Talleres", "[Talleres]235 "},
      {", ", "[, ]235 [Talleres P\u00E9rez Hermanos]237 "},
      {"a ", "[a ]235 [Talleres P\u00E9rez Hermanos]237 "},
  };
  for (const Caso& c : kCasos) {
    const uint64_t a = texto.find(c.valor);
    std::vector<Tramo> tramos = {{a, a + c.valor.size(), categoria::kFecha, 1, 0}};
    frases_de_empresa(texto, minusculas_completas(texto), tramos);
    EXPECT_EQ(describir(texto, tramos), c.tramos) << c.valor;
  }
}

// The name stands again wherever no span lies over it: a span that touches the place leaves
// it, one over a byte of it refuses it, and an occurrence refused so still hides a later one
// that overlaps it, as one name's occurrences never overlap.
TEST(FrasesDeEmpresa, TheNameElsewhereOnlyWhereNoSpanLiesOverIt) {
  struct Caso {
    std::string_view texto, valor;
    size_t desde;  // where the span's value is looked for
    uint8_t categoria;
    std::string_view tramos;
  };
  constexpr uint8_t kFecha = categoria::kFecha, kPersona = categoria::kPersona;
  constexpr Caso kCasos[] = {
      {"Carrington Foods plc. x Carrington Foods", "x ", 6, kFecha,
       "[x ]235 [Carrington Foods]237 [Carrington Foods]237 "},
      {"Carrington Foods plc. x Carrington Foods", "x C", 6, kFecha, "[x C]235 [Carrington Foods]237 "},
      {"Carrington Foods plc. Carrington Foods x", " x", 6, kFecha,
       "[ x]235 [Carrington Foods]237 [Carrington Foods]237 "},
      {"Carrington Foods plc. Carrington Foods x", "s x", 6, kFecha, "[s x]235 [Carrington Foods]237 "},
      {"P\u00E9rez Gil plc. \u00F1 P\u00E9rez Gil", "\u00F1 ", 6, kFecha,
       "[\u00F1 ]235 [P\u00E9rez Gil]237 [P\u00E9rez Gil]237 "},
      // The span over the name's own place leaves the rest of the text, to its ends, to read.
      {"Carrington Foods plc. Carrington Foods", "Carrington Foods", 0, kPersona,
       "[Carrington Foods]237 [Carrington Foods]237 "},
      {"Carrington Foods x Carrington Foods plc.", "Carrington Foods", 6, kPersona,
       "[Carrington Foods]237 [Carrington Foods]237 "},
      // One occurrence refused over a span still hides a later one that overlaps it.
      {"Ab Ab plc. Ab Ab Ab", "b ", 6, kFecha, "[b ]235 [Ab Ab]237 "},
      {"Ab Ab plc. x Ab Ab Ab", "x ", 6, kFecha, "[x ]235 [Ab Ab]237 [Ab Ab]237 "},
  };
  for (const Caso& c : kCasos) {
    const uint64_t a = c.texto.find(c.valor, c.desde);
    std::vector<Tramo> tramos = {{a, a + c.valor.size(), c.categoria, 1, 0}};
    frases_de_empresa(c.texto, minusculas_completas(c.texto), tramos);
    EXPECT_EQ(describir(c.texto, tramos), c.tramos) << c.texto << " | " << c.valor;
  }
}

TEST(FrasesDeEmpresa, APersonSpanThatIsTheNameOrARunOfItsWordsBecomesTheCompany) {
  struct Caso {
    std::string_view texto, persona, tramos;
  };
  constexpr Caso kCasos[] = {
      {"Carrington Foods plc. Carrington Foods", "Carrington Foods",
       "[Carrington Foods]237 [Carrington Foods]237 "},
      {"Carrington Foods plc. Foods", "Foods", "[Foods]237 [Carrington Foods]237 "},
      {"Carrington Foods plc. Carrington", "Carrington", "[Carrington]237 [Carrington Foods]237 "},
      {"Carrington Foods plc. arrington", "arrington", "[arrington]236 [Carrington Foods]237 "},
      {"Carrington Foods plc. Foods Carrington", "Foods Carrington",
       "[Foods Carrington]236 [Carrington Foods]237 "},
      // Words the name keeps apart by more than one space are a run only as the name writes them.
      {"Carrington\tFoods plc. Carrington Foods", "Carrington Foods",
       "[Carrington Foods]236 [Carrington\tFoods]237 "},
      {"Carrington\tFoods plc. Carrington\tFoods", "Carrington\tFoods",
       "[Carrington\tFoods]237 [Carrington\tFoods]237 "},
      {"Bace  Saz Foods plc. Saz Foods", "Saz Foods", "[Saz Foods]237 [Bace  Saz Foods]237 "},
      {"Bace  Saz Foods plc. Bace Saz", "Bace Saz", "[Bace Saz]236 [Bace  Saz Foods]237 "},
      // ...unless the run joined stands elsewhere in the name.
      {"Ab\tCd Xab Cd plc. Ab Cd", "Ab Cd", "[Ab Cd]237 [Ab\tCd Xab Cd]237 "},
      {"Ab\tCd Xab Cd plc. Ab\tCd", "Ab\tCd", "[Ab\tCd]236 [Ab\tCd Xab Cd]237 "},
  };
  for (const Caso& c : kCasos) {
    const uint64_t a = c.texto.rfind(c.persona);
    std::vector<Tramo> tramos = {{a, a + c.persona.size(), categoria::kPersona, 1, 0}};
    frases_de_empresa(c.texto, minusculas_completas(c.texto), tramos);
    EXPECT_EQ(describir(c.texto, tramos), c.tramos) << c.texto;
  }
}

// Each span of a value the name holds becomes the company, the same value written again
// right after as much as the first, and a value that opens with no byte of the name's words
// stays a person.
TEST(FrasesDeEmpresa, EveryPersonSpanOfAValueOfTheNameBecomesTheCompany) {
  const std::string_view texto = "Carrington Foods plc. Foods, Foods and Ruiz, Foods";
  std::vector<Tramo> tramos;
  for (const uint64_t a : {22, 29, 45}) tramos.push_back({a, a + 5, categoria::kPersona, 1, 0});
  tramos.insert(tramos.begin() + 2, {39, 43, categoria::kPersona, 1, 0});
  frases_de_empresa(texto, minusculas_completas(texto), tramos);
  EXPECT_EQ(describir(texto, tramos), "[Foods]237 [Foods]237 [Ruiz]236 [Foods]237 [Carrington Foods]237 ");
}

TEST(NombresTrasEmpresa, TheRepresentativeNamedAfterTheCompany) {
  struct Caso {
    std::string_view texto, tramos;
  };
  constexpr Caso kCasos[] = {
      {"De una parte, Talleres Pérez S.L., Ana Gil Pons, mayor de edad.",
       "[Talleres Pérez S.L.]237 [Ana Gil Pons]236 "},
      {"De una parte, Talleres Pérez S.L., Ana, mayor de edad.", "[Talleres Pérez S.L.]237 "},  // one word
      {"De una parte, Talleres Pérez S.L., Ana Gil Pons Ruiz Sanz, mayor de edad.", "[Talleres Pérez S.L.]237 "},
      {"De una parte, Talleres Pérez S.L., Dicha Gil Pons, mayor de edad.", "[Talleres Pérez S.L.]237 "},
      {"Ayer, Talleres Pérez S.L., Ana Gil Pons, mayor de edad.", "[Talleres Pérez S.L.]237 "},  // no opening
      {"De una parte, Talleres Pérez S.L., Ana Gil Pons, vecina de Madrid.", "[Talleres Pérez S.L.]237 "},
      // The opening phrase is read at the start of the company's own line, however far
      // before the company it stands.
      {"De una parte y en nombre y representación de la sociedad mercantil, Talleres Pérez S.L., Ana Gil Pons, "
       "mayor de edad.",
       "[Talleres Pérez S.L.]237 [Ana Gil Pons]236 "},
      {"Hoy.\nDe una parte, Talleres Pérez S.L., Ana Gil Pons, mayor de edad.",
       "[Talleres Pérez S.L.]237 [Ana Gil Pons]236 "},
      {"De una parte, hoy.\nAyer, Talleres Pérez S.L., Ana Gil Pons, mayor de edad.", "[Talleres Pérez S.L.]237 "},
      {"De una parte, Talleres Pérez S.L., Ana Gil Pons,\nmayor de edad.", "[Talleres Pérez S.L.]237 "},
      {"Reunidos, Talleres Pérez S.L., Ana Gil Pons, mayor de edad.", "[Talleres Pérez S.L.]237 [Ana Gil Pons]236 "},
      {"Reunidos7, Talleres Pérez S.L., Ana Gil Pons, mayor de edad.", "[Talleres Pérez S.L.]237 "},
  };
  for (const Caso& c : kCasos)
    EXPECT_EQ(con_tramo(c.texto, "Talleres Pérez S.L.", categoria::kOrganizacion, nombres_tras_empresa_y_coma), c.tramos)
        << c.texto;
}

}  // namespace
}  // namespace motor
