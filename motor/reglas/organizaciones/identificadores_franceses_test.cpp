// The French register numbers over the word list, their check digits, the words before a
// number on its line, and a letter through motor_tapar.
#include "motor/reglas/organizaciones/identificadores_franceses.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/datos/listas_veladas.h"
#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/reglas/organizaciones/contexto_ante_numero.h"

namespace motor {
namespace {

using ::testing::EndsWith;

// Every span the pass writes, as "category:covered text", in push order.
std::string tramos_franceses(const std::string& texto) {
  static const auto catalogo = nuevo_catalogo_de_reglas();
  const std::vector<TramoDePalabra> palabras = palabras_del_texto(texto);
  std::vector<Tramo> tramos;
  detectar_datos_franceses(texto, palabras, *catalogo, tramos);
  std::string r;
  for (const Tramo& t : tramos) {
    EXPECT_EQ(t.confianza, 1);
    if (!r.empty()) r += " | ";
    r += std::to_string(t.categoria) + ":" + texto.substr(t.inicio, t.fin - t.inicio);
  }
  return r;
}

TEST(IdentificadoresFranceses, NumerosDeEmpresaIvaYNumeroSocial) {
  const struct {
    std::string texto, esperado;
  } casos[] = {
      {"", ""},
      {"TVA : FR 11 123 456 782", "233:FR 11 123 456 782"},
      {"TVA : FR 12 123 456 782", ""},
      {"FR11123456782", "233:FR11123456782"},
      {"Société inscrite sous le 123 456 782, RCS Paris", "51:123 456 782"},
      {"Société inscrite sous le 123 456 782 RCS paris", ""},
      // With only digits before it, the register's mention after the number is its context.
      {"123 456 782, RCS Paris", "51:123 456 782"},
      {"11 22 33 44 55 66 77 88 99 00 11 22 33 44 55 66 77 88 99 00 11 22 33 123 456 782, RCS Paris",
       "51:123 456 782"},
      {"11 22 33 44 55 66 77 88 99 00 11 22 33 44 55 66 77 88 99 00 11 22 33 123 456 782, Paris", ""},
      // Behind bare digits only a social-security number or the register's mention needs no label.
      {"11 22 33 123 456 782,\xC2\xA0RCS Paris", "51:123 456 782"},
      {"11 22 33 1 85 05 78 006 084 91", "45:1 85 05 78 006 084 91"},
      {"11 22 185 057 800 608 491", ""},
      {"11 22 1 85 05 2A 006 084 35", "45:1 85 05 2A 006 084 35"},
      {"1.2.250.1.213.1.4.8 : 185057800608400", "233:185057800608400"},
      {"SIREN : 123 456 789", ""},
      {"SIREN : 123 456 782", "51:123 456 782"},
      // A start whose only number past the gate is nine digits alone is read no further when
      // they fail their check; one that may reach fourteen digits or fifteen characters is.
      {"SIREN : 12-3456-782", "51:12-3456-782"},
      {"SIREN : 12-3456-789", ""},
      {"Tél. 02 123 45 67 et 02 123 45 67", ""},
      {"SIRET : 123 456 789 00015", "52:123 456 789 00015"},
      {"Sécurité sociale : 18 50 57 80 06 08 491", "45:18 50 57 80 06 08 491"},
      {"N° SIRET : 123 456 782 00010", "52:123 456 782 00010"},
      {"Référence : 12345678210001", "233:12345678210001"},
      {"Numéro de dossier : 12345678210002", "233:12345678210002"},
      {"1 85 05 78 006 084 91", "45:1 85 05 78 006 084 91"},
      {"185057800608491", ""},
      {"N° de sécurité sociale : 185057800608491", "45:185057800608491"},
      {"Assuré né en 1985, sécurité sociale 185057800608491", "45:185057800608491"},
      {"1 85 05 2A 006 084 35", "45:1 85 05 2A 006 084 35"},
      {"Numéro de sécurité sociale : 1 85 05 2C 006 084 35", ""},
      {"N° de sécurité sociale : 185057800608400", "233:185057800608400"},
      {R"({"system":"1.2.250.1.213.1.4.8", "value": "185057800608400"})", "233:185057800608400"},
      {R"({"system":"1.2.250.1.213.1.4.8", "other": "185057800608400"})", ""},
      // Right behind the identifier, or behind "value" written twice, and not behind a word.
      {"urn 1.2.250.1.213.1.4.8 : 185057800608400", "233:185057800608400"},
      {"1.2.250.1.213.1.4.8 valuevalue=185057800608400", "233:185057800608400"},
      {"urn 1.2.250.1.213.1.4.8 x 185057800608400", ""},
      {"1 85 05 78 006 084 / 91", "45:1 85 05 78 006 084 / 91"},
      {"Numéro fiscal : 1234567890123", "46:1234567890123"},
      {"Point de livraison (PDL) : 12345678901234", "47:12345678901234"},
      {"Le 12 mars 2024, nous avons versé 123 456 789 euros à 14 h 30.", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(tramos_franceses(c.texto), c.esperado) << c.texto;
}

// A hyphen between digits joins them without counting as a character: the numbers of nine,
// thirteen, fourteen and fifteen characters still read when their groups are hyphenated.
TEST(IdentificadoresFranceses, GruposUnidosPorGuiones) {
  const struct {
    std::string texto, esperado;
  } casos[] = {
      {"SIREN : 123-456-782", "51:123-456-782"},
      {"N\u00B0 SIRET : 123-456-782-00010", "52:123-456-782-00010"},
      {"S\u00E9curit\u00E9 sociale 1 85 05 2A 006-084-35", "45:1 85 05 2A 006-084-35"},
      {"Point de livraison : 1234-5678-9012-34", "47:1234-5678-9012-34"},
      {"Num\u00E9ro fiscal : 12-34567-890123", "46:12-34567-890123"},
      {"SIREN : 123-456-78", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(tramos_franceses(c.texto), c.esperado) << c.texto;
}

// Far into a long line of digit groups, which no label announces, the numbers joined there
// and the words before them must read as they do at the line's start.
TEST(IdentificadoresFranceses, TrasUnaLargaLineaDeGrupos) {
  std::string grupos;
  for (int k = 0; k < 150; ++k) grupos += "02 123 45 67 ";
  const struct {
    std::string texto;
    std::string esperado;
  } casos[] = {
      {grupos, ""},
      {grupos + "SIREN : 123 456 782", "51:123 456 782"},
      // The label still stands on the line before the groups that follow closely.
      {grupos + "N\u00B0 SIRET : 123 456 782 00010 " + grupos,
       "52:123 456 782 00010 | 52:02 123 45 67 02 123 | 52:02 123 45 67 02 123 | 52:02 123 45 67 02 123"},
      {grupos + "1 85 05 78 006 084 91", "45:1 85 05 78 006 084 91"},
      {grupos + "N\u00B0 de s\u00E9curit\u00E9 sociale : 185057800608400", "233:185057800608400"},
  };
  for (const auto& c : casos) EXPECT_EQ(tramos_franceses(c.texto), c.esperado) << c.texto.substr(grupos.size());
}

// Behind bare digits every start is first asked whether some number joined from it may need
// no label, from the counts of the joinable words the walk keeps as it moves from start to
// start: a start just past a near miss, a word that stops the join, a hyphenated group, a
// group longer than any number, groups whose characters come to fifteen past no thirteen
// nor fourteen, and a second number further on must read as a lone number does.
TEST(IdentificadoresFranceses, NumerosSinRotuloTrasCifrasSueltas) {
  const struct {
    std::string texto, esperado;
  } casos[] = {
      {"11 22 33 1 85 05 78 006 084 9 1 85 05 78 006 084 91", "45:1 85 05 78 006 084 91"},
      {"11 22 33 1 85 05 78 006 084 91 x 11 22 1 85 05 78 006 084 91",
       "45:1 85 05 78 006 084 91 | 45:1 85 05 78 006 084 91"},
      {"02 123 45 67 02 123 45 67 1 85 05 78 006 084 91 02 123 45 67", "45:1 85 05 78 006 084 91"},
      {"11 22 33 1-85-05-78-006-084-91", ""},
      {"11 22 33 1 85 05 78 006 - 084 91", ""},
      {"11 22 33 123 456 78-2, RCS Paris", "51:123 456 78-2"},
      {"11 22 33 1 85 05 78 006 084 91 0", "45:1 85 05 78 006 084 91"},
      {"1 85 05 78 006 084 91 1 85 05 78 006 084 91", "45:1 85 05 78 006 084 91 | 45:1 85 05 78 006 084 91"},
      {"11 22 33 12345678901234567 1 85 05 78 006 084 91", "45:1 85 05 78 006 084 91"},
      {"11 22-33 44 55 1 85 05 78 006 084 91", "45:1 85 05 78 006 084 91"},
      {"11 22 33 44 55 66 77 88 99 123 456 782, RCS Paris", "51:123 456 782"},
      {"11 22 33 185 05 78 006 084 91", ""},
      {"11 22 33 1 85 05 78 006 084 92 1 85 05 78 006 084 91", "45:1 85 05 78 006 084 91"},
      {"11 22 33 12 85 05 78 00 60 803", "45:12 85 05 78 00 60 803"},
      {"11 22 33 123 456 782 R.C.S. Paris", "51:123 456 782"},
  };
  for (const auto& c : casos) EXPECT_EQ(tramos_franceses(c.texto), c.esperado) << c.texto;
}

// Along a run of digit groups the bare stretch before a group is carried on from the group
// before it; a word with a letter, a gap of another byte or a '#' among the bytes the run
// has left behind must end it, and a label right before a number still be read.
TEST(IdentificadoresFranceses, TramoSinLetrasDeGrupoEnGrupo) {
  std::string grupos;
  for (int k = 0; k < 12; ++k) grupos += "02 123 45 67 ";
  const struct {
    std::string texto, esperado;
  } casos[] = {
      {grupos + "1 85 05 78 006 084 91", "45:1 85 05 78 006 084 91"},
      {grupos + "SIREN 123 456 782", "51:123 456 782"},
      {grupos + "SIREN  123 456 782", "51:123 456 782"},
      {grupos + "02 123 45 67A 123 456 782", ""},
      // The label stands on the line before the groups after the number too.
      {grupos + "Siren:123 456 782 " + grupos,
       "52:123 456 782 02 123 | 52:02 123 45 67 02 123 | 52:02 123 45 67 02 123 | 52:02 123 45 67 02 123 | "
       "52:02 123 45 67 02 123"},
      {"#" + grupos + "1 85 05 78 006 084 91", "45:1 85 05 78 006 084 91"},
      {grupos + "#" + grupos + "123 456 782, RCS Paris", "51:123 456 782"},
      // Far into the run the groups are let go off their shapes alone: the numbers that need
      // no label must still be read, behind the health identifier or before a word that may
      // join, and a group may not be let go behind a letter.
      {grupos + grupos + "123 456 782 RCS Paris", "51:123 456 782"},
      {grupos + "1.2.250.1.213.1.4.8 185 05 78 006 084 91", "45:185 05 78 006 084 91"},
      {grupos + "1.2.250.1.213.1.4.8 185 05 78 006 084 97", "233:185 05 78 006 084 97"},
      {grupos + "185 05 78 006 084 91", ""},
      {grupos + "1 85 05 78 006 084 91 2A " + grupos, "45:1 85 05 78 006 084 91"},
      {grupos + "1 85 05 78 006 084 91 -- " + grupos, "45:1 85 05 78 006 084 91"},
      {grupos + "A 1 85 05 78 006 084 91", "45:1 85 05 78 006 084 91"},
  };
  for (const auto& c : casos) EXPECT_EQ(tramos_franceses(c.texto), c.esperado) << c.texto;
}

TEST(IdentificadoresFranceses, FormasTrasSuRotulo) {
  const struct {
    std::string texto, esperado;
  } casos[] = {
      {"Immatriculation : AB-123-CD", "49:AB-123-CD"},
      {"Immatriculation : AB 123 CD", "49:AB 123 CD"},
      {"Immatriculation : AB-123-C", ""},
      {"Immatriculation : ab-123-cd", ""},
      {"AB-123-CD", ""},
      // A group of digits and hyphens holds no capital, which every shape but those of digits
      // alone has: beside it the plate is still read.
      {"Immatriculation : 12-345-67 AB-123-CD", "49:AB-123-CD"},
      {"Immatriculation : 12-345-67", ""},
      {"Numéro RNA : W123456789", "50:W123456789"},
      {"Numéro RNA : w123456789", ""},
      {"N° allocataire : 1234567 A", "43:1234567 A"},
      {"N° allocataire : 1234567B", "43:1234567B"},
      {"N° allocataire : 1234567x", ""},
      {"Permis de conduire : 123456789012", "44:123456789012"},
      {"Numéro étranger : 1234567890", "42:1234567890"},
      {"Passeport n° 12AB34567", "222:12AB34567"},
      {"Passeport n° 12 AB 34567", "222:12 AB 34567"},
      {"Document de voyage 12 AB 34567", "233:12 AB 34567"},
      // Two digits open a passport number only before two capitals and five digits.
      {"Passeport n° 12 ABC 34567", ""},
      {"Passeport n° 12 AB", ""},
      {"Passeport n° 12", ""},
      {"Cadastrée section AB n° 123", "233:AB n° 123"},
      // Every word starts its own walk; the recogniser settles the overlaps.
      {"Référence cadastrale : 75056 000 AB 123", "233:75056 000 AB 123 | 233:000 AB 123 | 233:AB 123"},
      {"Référence cadastrale : AB 123", "233:AB 123"},
      {"Référence cadastrale : 75056 AB 123", "233:75056 AB 123 | 233:AB 123"},
      {"Référence cadastrale : 75056 ABC 123", ""},
      {"Référence cadastrale : 123 AB 45", "233:123 AB 45 | 233:AB 45"},
      {"Référence cadastrale : AB 12345", ""},
      {"Code : FR 075 12345 A1234", "48:FR 075 12345 A1234"},
      {"Code : FR 075 12345 0A 1234", ""},
      {"Code : FR 075  12345 A1234", ""},
      // A code of one word after its prefix, or of a few: each word of two capitals asks
      // whether they are a prefix, once for the text.
      {"Code : FR07512345A1234", "48:FR07512345A1234"},
      {"Codes : DNI FR075 12345 A1234 et FR07512345A1234 ou FR0751 2345A1234",
       "48:FR075 12345 A1234 | 48:FR07512345A1234 | 48:FR0751 2345A1234"},
      {"Code : ZZ075 12345 A1234", ""},
      {"Code : QQ07512345A1234", ""},
      {"Numéro de série : 1HGCM82633A004352", "233:1HGCM82633A004352"},
  };
  for (const auto& c : casos) EXPECT_EQ(tramos_franceses(c.texto), c.esperado) << c.texto;
}

TEST(IdentificadoresFranceses, FichasDemasiadoLargas) {
  // Both hold the same fifteen characters of a valid number once the hyphens are dropped;
  // the word of 22 bytes is still read, the one of 23 is skipped.
  EXPECT_EQ(tramos_franceses("N° de sécurité sociale : 1-8-5-0-5-7-8006084-91"), "45:1-8-5-0-5-7-8006084-91");
  EXPECT_EQ(tramos_franceses("N° de sécurité sociale : 1-8-5-0-5-7-8-006084-91"), "");
}

TEST(IdentificadoresFranceses, CifrasDeControl) {
  EXPECT_TRUE(es_numero_social_frances_valido("185057800608491"));
  EXPECT_FALSE(es_numero_social_frances_valido("185057800608492"));
  EXPECT_TRUE(es_numero_social_frances_valido("185052A00608435"));
  EXPECT_FALSE(es_numero_social_frances_valido("185052C00608435"));
  EXPECT_FALSE(es_numero_social_frances_valido("585057800608491"));  // no such first digit
  EXPECT_FALSE(es_numero_social_frances_valido("1850A7800608491"));  // a letter off the department
  EXPECT_TRUE(es_iva_frances_valido("FR11123456782"));
  EXPECT_FALSE(es_iva_frances_valido("FR11123456783"));  // the SIREN fails Luhn
  EXPECT_FALSE(es_iva_frances_valido("FR12123456782"));
}

TEST(ContexteAnteNumero, LineaYPalabras) {
  using namespace contexto_ante_numero;
  const std::string diez = "abcdefghij";
  EXPECT_EQ(linea_antes_de(diez, 10), diez);
  const std::string largo(200, 'x');
  EXPECT_EQ(linea_antes_de(largo, 200).size(), 64u);
  EXPECT_EQ(linea_antes_de("uno\ndos tres", 12), "dos tres");
  // A two-byte letter cut by the window's start is left out.
  const std::string cortado = "é" + std::string(63, 'y');
  EXPECT_EQ(linea_antes_de(cortado, cortado.size()).size(), 63u);
  EXPECT_EQ(palabras_plegadas("N° SIRET :", false), (std::vector<std::string>{"n", "siret"}));
  EXPECT_EQ(palabras_plegadas("Élysée", false), (std::vector<std::string>{"elysee"}));
  EXPECT_EQ(palabras_plegadas("Año e\u0301te 12b", false), (std::vector<std::string>{"año", "ete", "b"}));
  EXPECT_EQ(palabras_plegadas("Año 12b", true), (std::vector<std::string>{"año", "12b"}));
}

// ASCII lines are read eight bytes at a time where no word byte stands: the words must come
// out the same across the block edges, beside the bytes that neighbour the letters and the
// digits ('@', '[', '`', '{', '/', ':'), and when a later byte sends the line to the decoder.
TEST(ContexteAnteNumero, PalabrasDeLineasAscii) {
  using contexto_ante_numero::palabras_plegadas;
  using Palabras = std::vector<std::string>;
  struct Caso {
    std::string texto;
    bool con_cifras;
    Palabras esperadas;
  };
  const Caso casos[] = {
      {"123 123 123 123 123 123 ", false, {}},
      {"123 123 123 123 123 123 ", true, {"123", "123", "123", "123", "123", "123"}},
      {"1234567Ab 1234567 Z", false, {"ab", "z"}},
      {"@@@@@@@[x`{{{{{{{{/:::::::A", false, {"x", "a"}},
      {"@[`{/: 0123456789 ~~~~~~~~9", true, {"0123456789", "9"}},
      {"SIRET       12345678901234 de la Soci\xC3\xA9t\xC3\xA9", false, {"siret", "de", "la", "societe"}},
      {"abcdefghABCDEFGH", false, {"abcdefghabcdefgh"}},
  };
  for (const Caso& c : casos) EXPECT_EQ(palabras_plegadas(c.texto, c.con_cifras), c.esperadas) << c.texto;
}

TEST(ContexteAnteNumero, FrasesDeLaListaYRellenos) {
  using namespace contexto_ante_numero;
  const auto palabras = [](const std::string& t) { return palabras_plegadas(t, false); };
  const ListaVelada& social = datos::lista_del_numero_social;
  EXPECT_TRUE(termina_con_frase_de_lista(palabras("numéro de sécurité sociale"), social));
  // Two fillers after the phrase are dropped; a third only as a dictionary word.
  EXPECT_TRUE(termina_con_frase_de_lista(palabras("sécurité sociale de la"), social));
  EXPECT_FALSE(termina_con_frase_de_lista(palabras("sécurité sociale de la de"), social));
  EXPECT_TRUE(termina_con_frase_de_lista(palabras("sécurité sociale de la patient"), social));
  EXPECT_FALSE(termina_con_frase_de_lista(palabras("sécurité sociale zzqx"), social));
  EXPECT_FALSE(termina_con_frase_de_lista({}, social));
  // Only entries 5 to 8 of the company list count anywhere on the line.
  EXPECT_TRUE(alguna_frase_de_lista_en_la_linea(palabras_plegadas("siret de la societe mere", true), datos::lista_de_empresa));
  EXPECT_FALSE(alguna_frase_de_lista_en_la_linea(palabras_plegadas("numero de la societe mere", true), datos::lista_de_empresa));
  EXPECT_FALSE(alguna_frase_de_lista_en_la_linea(palabras_plegadas("siret 12 societe", true), datos::lista_de_empresa));
  uint64_t contador = 0;
  for (int k = 0; k < 5; ++k) EXPECT_FALSE(frase_de_lista_en_la_linea(contador, palabras("siret"), "siret"));
  EXPECT_TRUE(frase_de_lista_en_la_linea(contador, palabras("siret"), "siret"));
}

TEST(ContexteAnteNumero, FraseDeLaListaEnLaLineaAnteLaPosicion) {
  // ASCII lines are turned away by the first bytes of their words; any other byte sends the
  // line to the folded words, so both ways must answer alike.
  struct Caso {
    std::string texto;
    bool esperada;
  };
  const Caso casos[] = {
      {"Siret de la societe mere : ", true},
      {"SIRET de la soci\u00E9t\u00E9 m\u00E8re ", true},
      {"n\u00B0 siret ", true},
      {"numero de la societe mere ", false},
      {"siret 12 societe ", false},
      {"02 123 45 67 02 123 45 67 ", false},
      {"siret de la\n45 67 ", false},
      {"", false},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(contexto_ante_numero::linea_con_frase_de_lista(c.texto, c.texto.size(), datos::lista_de_empresa),
              c.esperada)
        << c.texto;
}

TEST(ContexteAnteNumero, Separadores) {
  using namespace contexto_ante_numero;
  const std::string t = "a \u00B0:b     c";
  EXPECT_TRUE(separador_corto(t, 1, 5));   // space, degree sign, colon
  EXPECT_FALSE(separador_corto(t, 6, 11));  // five spaces
  EXPECT_FALSE(separador_corto(t, 0, 2));   // a letter
  EXPECT_TRUE(separados_por_un_espacio("a\u00A0b", 1, 3));
  EXPECT_FALSE(separados_por_un_espacio("a  b", 1, 3));
}

TEST(IdentificadoresFrancesesEnLaEntrada, MotorTaparCubreLosNumerosDeUnaCarta) {
  prueba::en_un_hilo_nuevo([] {
    const std::string texto =
        "Société inscrite sous le 123 456 782, RCS Paris.\nN° de sécurité sociale : 1 85 05 78 006 084 91\n";
    const std::string json = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("<null>");
    EXPECT_THAT(json, EndsWith(R"(,"output":"Société inscrite sous le [FR_SIREN_1], RCS Paris.\nN° de sécurité sociale : [FR_NIR_1]\n"})"));
  });
}

// A seven-digit number is walked for its label only where some token of the window before it
// may end one: these labels stand at every place the window's blocks may put them, in windows
// shorter than a block, cut by the window's start, behind a filler, written with a letter past
// ASCII that folds to the label, or right after a window that held none.
TEST(IdentificadoresFranceses, SieteCifrasTrasSuRotuloEnCualquierSitioDeLaVentana) {
  const std::string z65(65, 'z');
  const struct {
    std::string texto, esperado;
  } casos[] = {
      {"CAF 1234567", "43:1234567"},
      {"ALLOCATAIRE 1234567", "43:1234567"},
      {"x Allocataire : 1234567", "43:1234567"},
      {"xx Allocataire : 1234567", "43:1234567"},
      {"xxx Allocataire : 1234567", "43:1234567"},
      {"xxxx Allocataire : 1234567", "43:1234567"},
      {"xxxxx Allocataire : 1234567", "43:1234567"},
      {"xxxxxx Allocataire : 1234567", "43:1234567"},
      {"xxxxxxx Allocataire : 1234567", "43:1234567"},
      {z65 + " Allocataire no 1234567", "43:1234567"},
      {z65 + "z Allocataire no 1234567", "43:1234567"},
      {"caf\n1234567", "43:1234567"},
      {"# caf 1234567", "43:1234567"},
      {"\xC3\xA7" "af 1234567", "43:1234567"},
      {"Ref No. 1234567", ""},
      {"Ref No. 1111111 Ref No. 2222222 Allocataire no 3333333 Ref No. 4444444", "43:3333333"},
      // After a window with no such token only the bytes past it are read again.
      {"Ref No. 1111111 CAF 2222222", "43:2222222"},
      {"Ref No. 1111111 \xC3\xA7" "af 2222222", "43:2222222"},
      {"CAF 1111111 Ref No. 2222222 CAF 3333333", "43:1111111 | 43:3333333"},
      {"cafe 1234567", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(tramos_franceses(c.texto), c.esperado) << c.texto;
}

}  // namespace
}  // namespace motor
