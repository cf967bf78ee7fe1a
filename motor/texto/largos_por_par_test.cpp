#include "motor/texto/largos_por_par.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "motor/datos/listas_veladas.h"
#include "motor/texto/velo_de_prueba.h"

namespace motor {
namespace {

using prueba::velar_palabras;

TEST(LargosPorPar, TurnsAwayOnlyWordsWhosePairAndLengthNoEntryHas) {
  const auto lista = velar_palabras({"enero", "Marzo", "12ab", "e-mail"});
  const LargosPorPar pares(lista->lista);
  const struct {
    const char* palabra;
    bool posible;
  } casos[] = {
      {"enero", true},   {"ENERO", true},  {"enaro", true},   // the pair and length decide, not the rest
      {"marzo", true},   {"MARZO", true},                     // an entry in capitals is learnt lowered
      {"12cd", true},    {"e_xxxx", true},                    // digits are classes, any other byte one class
      {"enerox", false}, {"ener", false},  {"mayo", false},  {"13ab", false}, {"em-ail", false},
  };
  for (const auto& c : casos) {
    const std::string_view w = c.palabra;
    EXPECT_EQ(pares.posible(w[0], w[1], w.size()), c.posible) << w;
  }
}

TEST(LargosPorPar, AShortEntryLetsEveryWordBy) {
  const auto lista = velar_palabras({"y", "enero"});
  EXPECT_TRUE(LargosPorPar(lista->lista).posible('z', 'z', 9));
  EXPECT_TRUE(LargosPorPar(lista->lista).con_cortas());
  EXPECT_FALSE(LargosPorPar(velar_palabras({"yo", "enero"})->lista).con_cortas());
}

TEST(LargosPorPar, LongEntriesKeepTheirLengthUpToTheLastBit) {
  const std::string de_cuarenta = "ab" + std::string(38, 'x');
  const std::string de_setenta = "cd" + std::string(68, 'x');
  const auto lista = velar_palabras({de_cuarenta.c_str(), de_setenta.c_str()});
  const LargosPorPar pares(lista->lista);
  EXPECT_TRUE(pares.posible('a', 'b', 40));
  EXPECT_FALSE(pares.posible('a', 'b', 35));
  EXPECT_TRUE(pares.posible('c', 'd', 63));  // from 63 on the lengths share one bit
  EXPECT_TRUE(pares.posible('c', 'd', 90));
  EXPECT_FALSE(pares.posible('c', 'd', 62));
  // A word to be folded, of 36 characters, may fold to the 35 bytes no entry has but not past them.
  const size_t par = LargosPorPar::par_plegado("Ab", 0, 2);
  EXPECT_FALSE(pares.posible_plegada(par, 36));
  EXPECT_TRUE(pares.posible_plegada(par, 40));
  EXPECT_EQ(LargosPorPar::par_plegado("A-", 0, 2), LargosPorPar::kSinPar);
}

// The forms of address with h: herr, herrn, hr, hrn. A word whose fold may change its length
// is asked for its first two letters alone.
TEST(LargosPorPar, AbreAlgunaSoloConUnParDeLaLista) {
  const LargosPorPar& pares = pares_de_la_lista<datos::tratamientos_con_h_aleman>();
  const struct {
    std::string_view palabra;
    bool abre;
  } casos[] = {
      {"Herrn", true}, {"HRN", true}, {"hr", true}, {"Hrrrrrrrrrrrrrrrrrrrr", true},
      {"Hoy", false},  {"ho", false}, {"Ab", false},
      // Too short, or a second byte that is no ASCII letter: left to the lookup.
      {"", true},      {"H", true},   {"H2", true},  {"H\xC3\xA9", true}, {"\xC3\x9C" "ber", true},
  };
  for (const auto& c : casos) EXPECT_EQ(pares.abre_alguna(c.palabra), c.abre) << c.palabra;
  // The pairs of every list handed in: the loose greetings add "gu" (guten) and "mo" (moin).
  const LargosPorPar varias({&datos::tratamientos_con_h_aleman, &datos::saludos_sueltos_aleman});
  EXPECT_TRUE(varias.abre_alguna("Herr"));
  EXPECT_TRUE(varias.abre_alguna("Guten"));
  EXPECT_TRUE(varias.abre_alguna("MOIN"));
  EXPECT_FALSE(varias.abre_alguna("Gil"));
}

TEST(LargosPorPar, LaPalabraAsciiSinParNiLargoDeEntradaQuedaFuera) {
  const auto lista = velar_palabras({"ruiz", "de", "garcia"});
  const LargosPorPar pares(lista->lista);
  const struct {
    const char* palabra;
    bool posible;
  } casos[] = {
      {"Ruiz", true},   {"RUIZ", true},    {"ruix", true},   {"Garcia", true}, {"de", true},
      {"Ruizz", false}, {"Rui", false},    {"Perez", false}, {"da", false},
      // Other bytes fold otherwise, and a word shorter than two bytes says nothing by its pair.
      {"Garc\u00EDa", true}, {"\u00C9l", true}, {"y", true}, {"", true},
  };
  for (const auto& c : casos) EXPECT_EQ(palabra_posible(pares, c.palabra), c.posible) << c.palabra;
  // A word folded to words first is turned away only when all its bytes are letters or digits.
  EXPECT_FALSE(alfanumerica_posible(pares, "Perez"));
  EXPECT_TRUE(alfanumerica_posible(pares, "Ruiz"));
  EXPECT_TRUE(alfanumerica_posible(pares, "Pe.rez"));
  EXPECT_TRUE(alfanumerica_posible(pares, "Pe\u00F1a"));
  EXPECT_TRUE(clave_posible(pares, "ruiz"));
  EXPECT_FALSE(clave_posible(pares, "ruizz"));
  EXPECT_TRUE(clave_posible(pares, "r"));
}

TEST(LargosPorPar, VariasListasDejanPasarLasEntradasDeCadaUna) {
  const auto unas = velar_palabras({"y", "de", "sra"});
  const auto otras = velar_palabras({"doctor", "paciente"});
  const LargosPorPar pares({&unas->lista, &otras->lista});
  for (const char* clave : {"de", "sra", "doctor", "paciente", "sro", "pacienta", "y", "z", ""})
    EXPECT_TRUE(pares.posible(clave)) << clave;
  // An entry of one byte lets by no longer key, unlike a single list's table.
  for (const char* clave : {"ya", "ruiz", "sr", "doctora", "ce"}) EXPECT_FALSE(pares.posible(clave)) << clave;
}

TEST(LargosPorPar, NingunaEntradaDeLasListasQuedaFuera) {
  // Every entry the recognisers ask for must pass its list's table, as written and capitalised.
  const auto todas = [](const ListaVelada& lista, const LargosPorPar& pares) {
    alguna_entrada_velada(lista, [&](std::string_view e) {
      EXPECT_TRUE(clave_posible(pares, e)) << e;
      EXPECT_TRUE(palabra_posible(pares, e)) << e;
      std::string capitalizada(e);
      if (!capitalizada.empty() && capitalizada[0] >= 'a' && capitalizada[0] <= 'z') capitalizada[0] -= 0x20;
      EXPECT_TRUE(palabra_posible(pares, capitalizada)) << e;
      EXPECT_TRUE(alfanumerica_posible(pares, capitalizada)) << e;
      return false;
    });
  };
  todas(datos::vetadas_para_nombre, pares_de_la_lista<datos::vetadas_para_nombre>());
  todas(datos::contexto_que_no_es_de_persona, pares_de_la_lista<datos::contexto_que_no_es_de_persona>());
  todas(datos::referencias_ante_nombre, pares_de_la_lista<datos::referencias_ante_nombre>());
  todas(datos::particulas_de_nombre, pares_de_la_lista<datos::particulas_de_nombre>());
  todas(datos::conjunciones_entre_nombres, pares_de_la_lista<datos::conjunciones_entre_nombres>());
  todas(datos::segundos_campos_de_firma, pares_de_la_lista<datos::segundos_campos_de_firma>());
  todas(datos::continuaciones_de_empresa, pares_de_la_lista<datos::continuaciones_de_empresa>());
  todas(datos::palabras_de_organizacion, pares_de_la_lista<datos::palabras_de_organizacion>());
  todas(datos::cabezas_de_organismo, pares_de_la_lista<datos::cabezas_de_organismo>());
  todas(datos::enlaces_de_iniciales, pares_de_la_lista<datos::enlaces_de_iniciales>());
  todas(datos::cabezas_genericas_de_nombre, pares_de_la_lista<datos::cabezas_genericas_de_nombre>());
  const LargosPorPar varias({&datos::conectores_ante_nombre, &datos::contexto_fuerte_de_persona});
  for (const ListaVelada* lista : {&datos::conectores_ante_nombre, &datos::contexto_fuerte_de_persona})
    alguna_entrada_velada(*lista, [&](std::string_view e) {
      EXPECT_TRUE(varias.posible(e)) << e;
      return false;
    });
}

}  // namespace
}  // namespace motor
