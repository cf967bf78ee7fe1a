/*
 * Checks the word tests of the English pass against the built-in lists and small hand-made ones.
 * Each group pairs words that must match with near misses, so that a failure points at one rule:
 * full stops, letter case, word length, or which source refused the word.
 */
#include "motor/reglas/idiomas/palabras_del_pase_ingles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/datos/listas_veladas.h"
#include "motor/reglas/idiomas/palabras_de_nombre_de_los_pases.h"
#include "motor/datos/tablas_de_huellas.h"

namespace motor {
namespace {

TEST(PalabrasDelPaseIngles, PredicadosDeNombre) {
  // The full stop stays on the word for the fingerprint test and is dropped by the title test.
  EXPECT_FALSE(no_es_tratamiento_por_huella(nullptr, "Dr"));
  EXPECT_TRUE(no_es_tratamiento_por_huella(nullptr, "Dr."));
  EXPECT_FALSE(no_es_tratamiento_ni_de_lista(nullptr, "Dr."));
  EXPECT_FALSE(no_es_tratamiento_por_huella(nullptr, "D\u00aa"));  // the short table, raw bytes
  EXPECT_TRUE(no_es_tratamiento_por_huella(nullptr, "Whitfield"));
  // A generic addressee is no name word after a cue.
  EXPECT_FALSE(no_es_tratamiento_ni_de_lista(nullptr, "Team"));
  EXPECT_FALSE(no_es_tratamiento_ni_de_lista(nullptr, "SIR"));
  EXPECT_TRUE(no_es_tratamiento_ni_de_lista(nullptr, "Whitfield"));

  // The pass's vocabulary decides last, for the words no list refuses.
  const uint64_t brown = huella_sembrada(7, "brown");
  VocabularioDelPase vocabulario{};
  // A set of one fingerprint in slot 1, the other slots left empty; the 7 repeats the seed `brown`
  // was hashed with.
  vocabulario.conjuntos[1] = {{kPrestada, &brown, 1}, 7};
  EXPECT_TRUE(palabra_de_nombre_admitida_en_ingles(&vocabulario, "Whitfield"));
  // The set was made from the lowercase word, so this match needs the capitals folded first.
  EXPECT_FALSE(palabra_de_nombre_admitida_en_ingles(&vocabulario, "BROWN"));
  // The same word passes without a vocabulary, which shows that the set, not a list, refused it
  // above.
  EXPECT_TRUE(palabra_de_nombre_admitida_en_ingles(nullptr, "Brown"));
  // The set holds only "brown", so this word and "Services" are refused by the lookups that run
  // before it.
  EXPECT_FALSE(palabra_de_nombre_admitida_en_ingles(&vocabulario, "Mrs"));
  EXPECT_FALSE(palabra_de_nombre_admitida_en_ingles(&vocabulario, "Services"));
}

TEST(PalabrasDelPaseIngles, TratamientoEnToken) {
  struct Caso {
    const char* texto;
    bool encontrado;
    size_t siguiente;
  };
  for (const Caso& c : std::vector<Caso>{
           {"Mrs Ann Lee", true, 1},
           {"Mrs. Ann Lee", true, 1},
           {"on behalf of Ann Lee", true, 3},
           {"D\u00aa Ana", true, 1},  // the short table alone
           {"Ann Lee", false, 0},
       }) {
    // The context holds views, so the text and its tokens are kept in locals that outlive it.
    const std::string_view texto = c.texto;
    const auto fichas = palabras_del_texto(texto);
    // Only the first of the four table slots is filled; the three null ones must be passed over.
    const ContextoDeTratamientosIngleses contexto{{&datos::frases_ante_nombre_en}, texto, fichas};
    const TratamientoEnToken t = tratamiento_ingles_en_token(contexto, 0);
    EXPECT_EQ(t.encontrado, c.encontrado) << c.texto;
    // On a miss `siguiente` is just the token asked about, so the 0 in the last row is not
    // compared.
    if (t.encontrado) {
      EXPECT_EQ(t.siguiente, c.siguiente) << c.texto;
    }
  }
}

TEST(PalabrasDelPaseIngles, PalabraNoComun) {
  // With no words at all the answer is false before the length condition is reached.
  EXPECT_FALSE(tiene_palabra_no_comun(""));
  EXPECT_FALSE(tiene_palabra_no_comun(" \t "));
  EXPECT_FALSE(tiene_palabra_no_comun("Zq"));   // one word of two letters
  EXPECT_TRUE(tiene_palabra_no_comun("Zqx"));
  EXPECT_FALSE(tiene_palabra_no_comun("the"));
  EXPECT_TRUE(tiene_palabra_no_comun("the Zq"));  // two words: no length condition
  EXPECT_FALSE(tiene_palabra_no_comun("the of"));
}

TEST(PalabrasDelPaseIngles, ListasSinMayusculas) {
  static constexpr std::string_view kPlana[] = {"st", "rd", "Ave"};
  // One source of each kind: the first is read as plain words because its pointer is null, the
  // second from the veiled list.
  const FuenteDePalabras fuentes[] = {{kPlana, nullptr}, {{}, &datos::posnominales_en}};
  // The plain entry is "Ave", so capitals must be folded on both sides.
  EXPECT_TRUE(es_palabra_de_lista_sin_mayusculas(fuentes, "AVE"));
  EXPECT_TRUE(es_palabra_de_lista_sin_mayusculas(fuentes, "PhD"));
  EXPECT_TRUE(es_palabra_de_lista_sin_mayusculas(fuentes, "QC"));
  // The accented capital takes two bytes, so this word has four against the three of "Ave" and
  // differs in size already.
  EXPECT_FALSE(es_palabra_de_lista_sin_mayusculas(fuentes, "\u00c1ve"));  // only A-Z fold
  // The opening of an entry is not a match.
  EXPECT_FALSE(es_palabra_de_lista_sin_mayusculas(fuentes, "Av"));
  EXPECT_TRUE(es_palabra_de_lista_velada_sin_mayusculas("MBE"));
  EXPECT_FALSE(es_palabra_de_lista_velada_sin_mayusculas("Smith"));

  EXPECT_TRUE(es_abreviatura_de_dos_letras_de_lista(kPlana, "ST"));
  EXPECT_FALSE(es_abreviatura_de_dos_letras_de_lista(kPlana, "AV"));
  static constexpr std::string_view kLargas[] = {"ave", "road"};
  // Entries of other lengths are skipped, so "av" does not match the start of "ave".
  EXPECT_FALSE(es_abreviatura_de_dos_letras_de_lista(kLargas, "av"));
  // In the list, yet refused for its three bytes before any entry is compared.
  EXPECT_FALSE(es_abreviatura_de_dos_letras_de_lista(kLargas, "ave"));
}

}  // namespace
}  // namespace motor
