// Portuguese and Brazilian company and body names, and the word tests they share.
#include "motor/reglas/organizaciones/sociedades_portuguesas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/nucleo/categorias.h"

namespace motor {
namespace {

// Renders the spans in list order, so one string comparison checks their count, order, category
// and exact extent together. An empty list gives "", which is how the tables state that nothing is
// found.
std::string escribir(const std::string& texto, const std::vector<Tramo>& tramos) {
  std::string r;
  for (const Tramo& t : tramos) {
    // An entry holds at least a category number and a colon, so `r` is empty only before the first
    // one and no separator leads the result.
    if (!r.empty()) r += " | ";
    // `inicio` and `fin` are byte offsets with `fin` left out, so an accented letter in UTF-8
    // takes two of them.
    r += std::to_string(t.categoria) + ":" + texto.substr(t.inicio, t.fin - t.inicio);
  }
  return r;
}

// Starts from an empty list, so no person span can show up in the result; the case with spans
// already present has its own test below.
std::string formas(const std::string& texto) {
  std::vector<Tramo> tramos;
  buscar_formas_societarias(texto, tramos);
  return escribir(texto, tramos);
}

TEST(SociedadesPortuguesas, NombresAntesDeLaFormaJuridica) {
  // Near pairs mark the limits: "Alfa Beta Comércio" is taken before "Sociedade Anónima" but not
  // before "Lda", and "Beta Comércio do Norte, Lda" is taken where "do Zeta" is not. A line break
  // inside a name stays in the span, and the English sentence gives nothing although it holds
  // "S/A".
  const struct {
    std::string texto, esperado;
  } casos[] = {
      {"", ""},
      {"Contrato com a Alfa Beta Comércio, Sociedade Anónima, com sede em Lisboa.",
       "237:Alfa Beta Comércio, Sociedade Anónima"},
      {"Contrato com a Alfa Beta Comércio, Lda, com sede em Lisboa.", ""},
      {"Fornecedor: AB12, Lda, com sede no Porto.", "237:AB12, Lda"},
      {"Sociedade Anónima com sede no Porto.", ""},
      {"Contrato com aSociedade Anónima no Porto.", ""},
      {"A empresa Alfa Beta, SGPS, S/A não respondeu.", "237:Alfa Beta, SGPS, S/A"},
      {"Contrato com a Alfa (AB), S/A.", "237:Alfa (AB), S/A."},
      {"Contrato com a Alfa (AB), S.A.", ""},
      {"Em nome da Alfa Construções do\nNorte Verde, Sociedade Anónima, com sede em Braga.",
       "237:Alfa Construções do\nNorte Verde, Sociedade Anónima"},
      {"Contrato com a Beta Comércio do Norte, Lda, com sede no Porto.", "237:Beta Comércio do Norte, Lda"},
      {"Contrato com a Beta Comércio do Zeta, Lda, com sede no Porto.", ""},
      {"Alpha Beta Trading, S/A is based in Zurich.", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(formas(c.texto), c.esperado) << c.texto;
}

// A person span on the legal form must go, while one on the name stays beside the company span
// that covers it.
TEST(SociedadesPortuguesas, LaFormaQuitaLaPersonaQueLaCubre) {
  const std::string texto = "Contrato com a Ana Gil Comércio, Sociedade Anónima, com sede em Lisboa.";
  const size_t forma = texto.find("Sociedade");
  const size_t ana = texto.find("Ana");
  // The lengths are bytes: "Ana Gil" is 7, and "Sociedade Anónima" is 18 for its 17 characters
  // because ó takes two.
  std::vector<Tramo> tramos = {{ana, ana + 7, categoria::kPersona, 1, 0},
                               {forma, forma + 18, categoria::kPersona, 1, 0}};
  buscar_formas_societarias(texto, tramos);
  EXPECT_EQ(escribir(texto, tramos), "236:Ana Gil | 237:Ana Gil Comércio, Sociedade Anónima");
}

TEST(SociedadesPortuguesas, EntidadesConSiglaYSociedadesInscritas) {
  const auto siglas = [](const std::string& texto) {
    std::vector<Tramo> tramos;
    buscar_entidades_con_sigla(texto, tramos);
    return escribir(texto, tramos);
  };
  // Name and acronym come out as two spans, with the parentheses in neither.
  EXPECT_EQ(siglas("O Instituto Nacional de Estatística (INE) não publicou os dados."),
            "237:Instituto Nacional de Estatística | 237:INE");
  // Without the closing parenthesis not even the name is reported.
  EXPECT_EQ(siglas("O Instituto Nacional de Estatística (INE não publicou."), "");
  // The same body gives nothing with its acronym in parentheses after the name, yet gives both
  // spans in the next check, where the acronym and a dash come first.
  EXPECT_EQ(siglas("A Associação Alfa Beta (AAB) não respondeu."), "");
  EXPECT_EQ(siglas("A AAB – Associação Alfa Beta não respondeu."), "237:AAB | 237:Associação Alfa Beta");
  // "IC" has two characters, one under the least that `es_sigla_de_entidad` accepts.
  EXPECT_EQ(siglas("O Instituto Camões (IC) não respondeu."), "");
  // A line break after "Alfa" yields nothing, while the break after "de" in the next check is kept
  // inside the name.
  EXPECT_EQ(siglas("O Instituto Alfa\nBeta Nacional (IAB) não."), "");
  EXPECT_EQ(siglas("O Instituto Nacional de\nEstatística (INE) não."), "237:Instituto Nacional de\nEstatística | 237:INE");
  // A head word opens a body's name only where a word opens: not after a letter and a join.
  const struct {
    std::string texto, esperado;
  } donde_abre[] = {
      {"pré-Instituto Nacional de Estatística (INE) não.", ""},
      {"x'Instituto Nacional de Estatística (INE) não.", ""},
      {"--Instituto Nacional de Estatística (INE) não.", "237:Instituto Nacional de Estatística | 237:INE"},
      {"«Instituto Nacional de Estatística (INE)»", "237:Instituto Nacional de Estatística | 237:INE"},
      {"Instituto Nacional de Estatística (INE)", "237:Instituto Nacional de Estatística | 237:INE"},
      {"ÉInstituto Nacional de Estatística (INE)", ""},
      // A small accented letter is passed over as no capital, but still joins the word after it.
      {"éInstituto Nacional de Estatística (INE)", ""},
      {"ÿ Instituto Nacional de Estatística (INE)", "237:Instituto Nacional de Estatística | 237:INE"},
      {"Ana e a AAB – Associação Alfa Beta, a AIB – Associação Ibérica Beta.",
       "237:AAB | 237:Associação Alfa Beta | 237:AIB | 237:Associação Ibérica Beta"},
  };
  for (const auto& c : donde_abre) EXPECT_EQ(siglas(c.texto), c.esperado) << c.texto;

  const auto inscritas = [](const std::string& texto) {
    std::vector<Tramo> tramos;
    buscar_sociedades_inscritas(texto, tramos);
    return escribir(texto, tramos);
  };
  // The span stops before the comma, leaving out the article and the registration words. The next
  // text differs only in "com" instead of the colon before the article, and yields nothing.
  EXPECT_EQ(inscritas("Contrato: a Alfa Beta Comércio, inscrita no NIPC 500000000"), "237:Alfa Beta Comércio");
  EXPECT_EQ(inscritas("Contrato com a Alfa Beta Comércio, inscrita no NIPC 500000000"), "");
  EXPECT_EQ(inscritas("Contrato: a Alfa Beta 2000, inscrita no NIPC 500000000"), "");
  EXPECT_EQ(inscritas("Contrato: a Comércio Serviços, inscrita sob o CNPJ 11.222.333/0001-81"), "");
}

TEST(SociedadesPortuguesas, PruebasDePalabras) {
  EXPECT_TRUE(parece_texto_portugues("Não foi possível."));
  // None of the marked vowels occurs here, so the yes must come from the list of short words.
  EXPECT_TRUE(parece_texto_portugues("Obrigado pela ajuda"));
  // The capital À is not among the letters that decide on their own; only the small à is.
  EXPECT_FALSE(parece_texto_portugues("\u00C0 LA CARTE dinner"));
  EXPECT_FALSE(parece_texto_portugues("Thanks for your help."));
  // A short word counts only as a whole run of small letters, however the run ends.
  const struct {
    std::string texto;
    bool esperado;
  } cortas[] = {
      {"uma", true},        {"UMA", false},     {"Uma", false},      {"umaq2", false},
      {"x uma", true},      {"umaa", false},    {"1uma1", true},     {"uma\u00e9", false},
      {"\u00e9uma", false}, {"uma\u00c9x", false}, {"(uma)", true}, {"A1B2C3", false},
      // Of U+00C0-U+00FF only the signs U+00D7 and U+00F7 end a run; U+00DF on are small.
      {"uma\u00d7x", true}, {"x\u00f7uma", true}, {"uma\u00df", false}, {"\u00dfuma", false},
  };
  for (const auto& c : cortas) EXPECT_EQ(parece_texto_portugues(c.texto), c.esperado) << c.texto;
  // The same wherever the word stands in a long text: before, across and after each stretch
  // of 64 bytes the text is read in.
  const struct {
    // '-' ends a run of letters and 'x' carries it on, so 'x' before "uma" makes one long word and
    // the answer is no.
    char relleno;
    std::string_view tras;
    bool esperado;
  } lejanas[] = {
      {'-', "uma-", true},  {'-', "Xuma-", false},        {'x', " uma", true},         {'x', "uma", false},
      {'-', "uma", true},   {'-', "\u00e9uma", false},     {'-', "\u00d7uma", true},     {'x', "\u00d7uma", true},
      {'x', " umaQ", false}, {'-', "uma\u00e9x", false},
      // Longer characters in a row, and runs between them.
      {'-', "\u00e9 \u0436 uma \u00e9", true}, {'-', "\u00e9\u00e9uma", false}, {'-', "\u0436 \u0436uma", false},
      {'-', "\u0436\u00d7uma\u00d7\u0436", true},
      // Several runs in one stretch: a capital inside, a longer run that ends in a word, a
      // word after a run that is none.
      {'-', "nosSa", false}, {'-', "xxxxnossa-", false}, {'-', "xy Nossa nossa", true}, {'x', " nosSa uma\u00e9", false},
      {'-', "ab cd ainda\u00d7", true},
  };
  // Lengths 50 to 140 slide the ending over bytes 64 and 128. With 62 filler bytes, "uma" takes
  // bytes 62 to 64 and so lies across two stretches; with 63, a leading é is itself split.
  for (const auto& c : lejanas)
    for (size_t antes = 50; antes <= 140; ++antes) {
      const std::string texto = std::string(antes, c.relleno) + std::string(c.tras);
      EXPECT_EQ(parece_texto_portugues(texto), c.esperado) << antes << " " << c.relleno << c.tras;
    }
  // İ lies outside Latin-1, so it keeps its dot as a separate mark and grows from two bytes to
  // three, while "Ação" shrinks from six to four. Offsets in the folded text therefore don't fit
  // the original.
  EXPECT_EQ(plegar_a_minusculas("\u0130STANBUL Ação"), "i\u0307stanbul acao");
  EXPECT_FALSE(es_sigla_de_entidad("AB"));
  // Meets both limits exactly: eight characters, three of them letters. One more digit, as in the
  // next check, is too long.
  EXPECT_TRUE(es_sigla_de_entidad("AB1C2345"));
  EXPECT_FALSE(es_sigla_de_entidad("AB1C23456"));
  EXPECT_FALSE(es_sigla_de_entidad("A-BC"));
  EXPECT_FALSE(es_texto_en_mayusculas("A"));
  // Digits neither count towards the two letters needed nor spoil the answer.
  EXPECT_TRUE(es_texto_en_mayusculas("AB12"));
  EXPECT_FALSE(es_texto_en_mayusculas(""));
  const std::string t = "Alfa., de Beta";
  // Byte ranges of the three words; the first takes in the trailing ".," so that the trimming is
  // put to the test.
  const std::vector<TramoDePalabra> palabras = {{0, 6}, {7, 9}, {10, 14}};
  // The three calls share this cursor and depend on their order: the second passes over "de" to
  // reach "beta", and the third finds no words left.
  size_t cursor = 0;
  EXPECT_EQ(siguiente_palabra_con_peso(t, palabras, cursor), "alfa");
  EXPECT_EQ(siguiente_palabra_con_peso(t, palabras, cursor), "beta");
  EXPECT_EQ(siguiente_palabra_con_peso(t, palabras, cursor), std::nullopt);
}

}  // namespace
}  // namespace motor
