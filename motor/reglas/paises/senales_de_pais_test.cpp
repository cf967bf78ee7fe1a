#include "motor/reglas/paises/senales_de_pais.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/paises/nueva_zelanda.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/plegado.h"

namespace motor {
namespace {

using Senal = bool (*)(std::string_view);

struct Caso {
  const char* nombre;
  Senal senal;
  std::string texto;
  bool esperado;
};

TEST(SenalesDePais, LiteralsAndWordsOfEachCountry) {
  const Caso casos[] = {
      {"nz prefix and space", senales_de_nueva_zelanda, "Call +64 9 555 0101 today", true},
      {"nz prefix glued to digits", senales_de_nueva_zelanda, "Call +649555 0101 today", false},
      {"nz dollars", senales_de_nueva_zelanda, "Total NZ$ 120", true},
      {"nz dollars lower case", senales_de_nueva_zelanda, "Total nz$ 120", false},
      {"nz dollars, the whole text", senales_de_nueva_zelanda, "NZ$", true},  // sought by its "$"
      {"nz dollars after other dollars", senales_de_nueva_zelanda, "$5, S$5 or NZ$5", true},
      {"nz and dollars apart", senales_de_nueva_zelanda, "NZ $5 and $NZ", false},
      {"nz city, last word", senales_de_nueva_zelanda, "Lives in Christchurch", true},
      {"sg prefix", senales_de_singapur, "Tel. +65 6123 4567", true},
      {"sg dollars", senales_de_singapur, "Price S$40", true},
      {"sg town", senales_de_singapur, "Blk 123 Tampines St 11", true},
      {"sg word of 13 bytes", senales_de_singapur, "Les Singapouriens", true},
      {"mc word of 12 bytes with a two-byte letter", senales_de_monaco, "Mon\xC3\xA9gasques", true},
      {"mc literal", senales_de_monaco, "Avenue de Monte-Carlo", true},
      {"mc international", senales_de_monaco, "tel 00 377 93 00 00 00", true},
      {"mc demonym, accent", senales_de_monaco, "nationalit\xC3\xA9 mon\xC3\xA9gasque", true},
      {"be space and parenthesis", senales_de_belgica, "+32 (0)2 555 01 01", true},
      {"be hyphen and digit", senales_de_belgica, "+32-2-555-0101", true},
      {"be slash", senales_de_belgica, "+32/2 555", false},
      {"be glued digit", senales_de_belgica, "+322555", false},
      {"be separator at the end", senales_de_belgica, "Call +32 ", false},
      {"be city", senales_de_belgica, "Rue Neuve, 1000 Bruxelles", true},
      {"ca words only", senales_de_canada, "Montr\xC3\xA9" "al, QC H2X 1Y4", true},
      {"ca nothing", senales_de_canada, "Rue Neuve 12, Paris", false},
      {"at parenthesis after separator", senales_de_austria, "+43 (1) 555 0101", false},
      {"at space and digit", senales_de_austria, "+43 1 555 0101", true},
      {"at state with umlaut", senales_de_austria, "Land Nieder\xC3\xB6sterreich", true},
      {"lu literal", senales_de_luxemburgo, "Grand-Duch\xC3\xA9 de Luxembourg", true},
      {"lu prefix", senales_de_luxemburgo, "tel. 00352 26 00 00", true},
      {"lu commune", senales_de_luxemburgo, "L-4001 Esch-sur-Alzette", true},
      {"pe any case", senales_de_peru, "domicilio en arequipa", true},
      {"pe capital only: written with one", senales_de_peru, "Av. Arica 123, Lima", true},
      {"pe capital only: lower case", senales_de_peru, "jugo de lima y limon", false},
      {"pe nine characters", senales_de_peru, "Cajamarca", true},
      {"ie prefix glued to digits", senales_de_irlanda, "ring +35318881234", true},
      {"ie county", senales_de_irlanda, "Co. Donegal", true},
      {"cr colon sign only", senales_de_costa_rica, "Total \xE2\x82\xA1" "25 000", true},
      {"cr province", senales_de_costa_rica, "San Jos\xC3\xA9, Heredia", true},
      {"pa balboa sign", senales_de_panama, "Precio B/. 25.00", true},
      {"pa province, accent", senales_de_panama, "David, Chiriqu\xC3\xAD", true},
      {"pa nothing", senales_de_panama, "Precio 25.00", false},
      {"uy capital", senales_de_uruguay, "Montevideo", true},
      {"uy nothing", senales_de_uruguay, "Buenos Aires", false},
      {"empty text", senales_de_canada, "", false},
  };
  for (const Caso& c : casos) {
    const std::string texto = c.texto;
    EXPECT_EQ(c.senal(texto), c.esperado) << c.nombre;
  }
}

TEST(SenalesDePais, MonteCarloWordsAloneAreNoLiteral) {
  // Without the hyphenated literal the two words are looked up apart and are no list words.
  const std::string texto = "Monte Carlo";
  EXPECT_FALSE(senales_de_monaco(texto));
}

const Perfil& perfil() {
  static const Perfil p = perfil_por_defecto();
  return p;
}

PasadaDeLasReglas pasada_sobre(std::string_view texto) {
  return PasadaDeLasReglas(texto, kPaqueteIngles, perfil(), *perfil().catalogo, false, {}, false, apagadas_de_serie());
}

// A run reads its words through its word list, and through their shapes when it has them:
// whether the list cuts a text as the word scan does or not, the run answers as its text.
TEST(SenalesDePais, ARunReadingItsWordListAnswersAsItsText) {
  using SenalDeLaPasada = bool (*)(const PasadaDeLasReglas&);
  struct Par {
    Senal del_texto;
    SenalDeLaPasada de_la_pasada;
  };
  const Par senales[] = {
      {senales_de_nueva_zelanda, senales_de_nueva_zelanda}, {senales_de_singapur, senales_de_singapur},
      {senales_de_monaco, senales_de_monaco},               {senales_de_belgica, senales_de_belgica},
      {senales_de_canada, senales_de_canada},               {senales_de_austria, senales_de_austria},
      {senales_de_luxemburgo, senales_de_luxemburgo},       {senales_de_costa_rica, senales_de_costa_rica},
      {senales_de_panama, senales_de_panama},               {senales_de_uruguay, senales_de_uruguay},
      {senales_de_peru, senales_de_peru},
  };
  const std::string textos[] = {
      "Lives in Christchurch",
      "Lives in Christchurch.",
      "(Christchurch)",
      "x-Christchurch-y",          // a word of the scan inside a word of the list
      "Christchurch/Auckland",
      "_Tampines+",
      "Montr\xC3\xA9" "al, QC",
      "nationalit\xC3\xA9 mon\xC3\xA9gasque",
      "Land Nieder\xC3\xB6sterreich!",
      "L-4001 Esch-sur-Alzette",
      "San Jos\xC3\xA9, Heredia\xCC\x81",  // a combining mark ends the scan's word
      "Heredia2000 Bruxelles3",
      "8-123-456\t6123-4567\tHeredia",  // words of digits and signs before a word of the list
      "12/03/2024 1.234,56 (02) 123-45",
      "8-123-456 2024Montevideo 4000 Chiriqu\xC3\xAD",
      "Av. 1-23 Arica-Lima 99",
      "Rue Neuve 12, Paris",
      "... -- //",
      "",
  };
  for (const std::string& texto : textos)
    for (const Par& senal : senales) {
      const bool esperada = senal.del_texto(texto);
      for (int lista = 0; lista < 3; ++lista) {
        PasadaDeLasReglas pasada = pasada_sobre(texto);
        if (lista >= 1) pasada.palabras = palabras_del_texto(texto);
        if (lista == 2) pasada.formas = formas_de_las_palabras(texto, pasada.palabras);
        EXPECT_EQ(senal.de_la_pasada(pasada), esperada) << texto << " with word list " << lista;
      }
    }
  // The cases read both answers.
  EXPECT_TRUE(senales_de_nueva_zelanda(std::string_view("x-Christchurch-y")));
  EXPECT_FALSE(senales_de_canada(std::string_view("Rue Neuve 12, Paris")));
}

// Texts of one length in one buffer, alike in far more than their first and last 256 bytes
// and apart only in one word of the middle: each run answers by the text it holds, in
// whichever order they come.
TEST(SenalesDePais, EachRunAnswersByItsOwnText) {
  const std::string relleno(300, '.');
  std::string texto = relleno + " Brisbane " + relleno;
  const char* const direccion = texto.data();
  for (const bool con_senal : {true, false, true, false}) {
    texto.replace(relleno.size(), 10, con_senal ? " Auckland " : " Brisbane ");
    ASSERT_EQ(texto.data(), direccion);
    const PasadaDeLasReglas pasada = pasada_sobre(texto);
    EXPECT_EQ(senales_de_nueva_zelanda(pasada), con_senal) << texto.substr(relleno.size(), 10);
    EXPECT_EQ(senales_de_nueva_zelanda(pasada), con_senal);  // and again from the run's slot
  }
}

TEST(SenalesDePais, ARunEvaluatesEachSignalOnceAndKeepsEveryAnswer) {
  const std::string texto = "Office in Wellington";
  const PasadaDeLasReglas pasada = pasada_sobre(texto);
  EXPECT_EQ(pasada.senales.evaluaciones, 0u);
  for (int k = 0; k < 3; ++k) {
    EXPECT_TRUE(senales_de_nueva_zelanda(pasada));
    EXPECT_FALSE(senales_de_singapur(pasada));  // a no is kept too, in a slot of its own
  }
  EXPECT_EQ(pasada.senales.evaluaciones, 2u);
}

// The New Zealand block asks the signal for every plate it meets; the run evaluates it once.
TEST(SenalesDePais, ThePlatesOfOneRunShareOneEvaluation) {
  const std::string texto = "Auckland depot: rego ABC123, rego ABD124, rego ABE125, rego ABF126.";
  PasadaDeLasReglas pasada = pasada_sobre(texto);
  pasada.palabras = palabras_del_texto(texto);
  for (size_t i = 0; i < pasada.palabras.size(); ++i) nueva_zelanda_de_la_palabra(pasada, i);
  std::vector<std::string_view> matriculas;
  for (const Tramo& t : pasada.tramos) matriculas.push_back(std::string_view(texto).substr(t.inicio, t.fin - t.inicio));
  EXPECT_EQ(matriculas, (std::vector<std::string_view>{"ABC123", "ABD124", "ABE125", "ABF126"}));
  EXPECT_EQ(pasada.senales.evaluaciones, 1u);
}

// The New Zealand, Canadian and Costa Rican signals of a run read its words together:
// asked in any order, over a word list with shapes or without, each answers as its text.
TEST(SenalesDePais, TheGroupOfSignalsAnswersAsEachTextInEveryOrder) {
  const Senal del_texto[] = {senales_de_nueva_zelanda, senales_de_canada, senales_de_costa_rica};
  using SenalDeLaPasada = bool (*)(const PasadaDeLasReglas&);
  const SenalDeLaPasada de_la_pasada[] = {senales_de_nueva_zelanda, senales_de_canada, senales_de_costa_rica};
  const std::string textos[] = {
      "Auckland office, Toronto branch, San Jos\xC3\xA9 desk",
      "Toronto then Wellington",
      "Heredia",
      "+64 1 234 5678 and Ottawa",
      "price \xE2\x82\xA1" "500 in x-Christchurch-y",
      "nothing of the kind here",
      // A word read again adds nothing new, but another that shares its first and last eight
      // bytes is read, and so is a word the reading met before while asked for another list.
      "Z\xC3\xBCrich, Z\xC3\xBCrich, Z\xC3\xBCrich-Heredia",
      "abcdefgh-Xxxxx-stuvwxyz abcdefgh-Yukon-stuvwxyz",
      "Qu\xC3\xA9" "bec Qu\xC3\xA9" "bec Auckland Qu\xC3\xA9" "bec",
      "",
  };
  const int ordenes[][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
  for (const std::string& texto : textos)
    for (const auto& orden : ordenes)
      for (int lista = 1; lista < 3; ++lista) {
        PasadaDeLasReglas pasada = pasada_sobre(texto);
        pasada.palabras = palabras_del_texto(texto);
        if (lista == 2) pasada.formas = formas_de_las_palabras(texto, pasada.palabras);
        for (const int k : orden)
          EXPECT_EQ(de_la_pasada[k](pasada), del_texto[k](texto)) << texto << " signal " << k << " list " << lista;
      }
}

// The group reads the fold of a word of the scan as it reads the word: its first bytes may
// come from characters of two bytes, a letter the fold drops makes the fold shorter than the
// word, and the word's bounds are counted in bytes as written.
TEST(SenalesDePais, TheGroupFoldsEachWordAsItReadsIt) {
  struct CasoDelGrupo {
    std::string texto;
    bool nueva_zelanda, canada, costa_rica;
  };
  const CasoDelGrupo casos[] = {
      {"Qu\xC3\xA9" "bec", false, true, false},                 // the fold's third byte from an \u00E9
      {"\xC3\x89" "tobicoke", false, true, false},               // and its first
      {"Ma\xC3\xB8" "ori", true, false, false},                  // \u00F8 is dropped: "maori"
      {"\xC3\x98" "ttawa", false, false, false},                 // dropped at the start: "ttawa"
      {"S\xC3\xA1" "skatchewan", false, false, false},           // 13 bytes, past Canada's 12
      {"Saskatchewan", false, true, false},                      // 12 bytes
      {"office in Escaz\xC3\xBA", false, false, true},           // the text's last byte ends the word
      {"N\xC2\xBA 12 Tib\xC3\xA1s-Heredia", false, false, true},  // a fold of one byte, then a sign
      {"Toronto2 2Ottawa Yukon-7", false, true, false},          // a digit joins the first two only
      {"Toronto2 2Ottawa", false, false, false},
      {"ottawa" + std::string(64, 'x'), false, false, false},    // 70 bytes, read as 6 by its shape
      {"", false, false, false},
  };
  for (const CasoDelGrupo& c : casos)
    for (int lista = 1; lista < 3; ++lista) {
      PasadaDeLasReglas pasada = pasada_sobre(c.texto);
      pasada.palabras = palabras_del_texto(c.texto);
      if (lista == 2) pasada.formas = formas_de_las_palabras(c.texto, pasada.palabras);
      EXPECT_EQ(senales_de_nueva_zelanda(pasada), c.nueva_zelanda) << c.texto << " list " << lista;
      EXPECT_EQ(senales_de_canada(pasada), c.canada) << c.texto << " list " << lista;
      EXPECT_EQ(senales_de_costa_rica(pasada), c.costa_rica) << c.texto << " list " << lista;
      EXPECT_EQ(senales_de_canada(c.texto), c.canada) << c.texto;
    }
}

// Each signal of the group reads on only until its own word, and a later one from there.
TEST(SenalesDePais, TheGroupReadsNoFurtherThanTheSignalAskedNeeds) {
  const std::string texto = "Office in Auckland, then Toronto and more words";
  PasadaDeLasReglas pasada = pasada_sobre(texto);
  pasada.palabras = palabras_del_texto(texto);
  ASSERT_EQ(pasada.palabras.size(), 8u);
  EXPECT_TRUE(senales_de_nueva_zelanda(pasada));
  EXPECT_EQ(pasada.senales.lectura_en_comun.leidas, 3u);
  EXPECT_TRUE(senales_de_canada(pasada));
  EXPECT_EQ(pasada.senales.lectura_en_comun.leidas, 5u);
  EXPECT_FALSE(senales_de_costa_rica(pasada));
  EXPECT_EQ(pasada.senales.lectura_en_comun.leidas, 8u);
  EXPECT_EQ(pasada.senales.evaluaciones, 3u);
}

TEST(SenalesDePais, AlphanumericFold) {
  EXPECT_EQ(plegar_alfanumerico("Trois-Rivi\xC3\xA8res 42"), "troisrivieres42");
  EXPECT_EQ(plegar_alfanumerico("\xC3\x86\xC3\x98\xC3\x85"), "");        // Æ Ø Å are dropped
  EXPECT_EQ(plegar_alfanumerico("Stra\xC3\x9F" "e"), "strae");           // and so is ß
  EXPECT_EQ(plegar_alfanumerico("\xC3\x85lesund"), "lesund");
}

}  // namespace
}  // namespace motor
