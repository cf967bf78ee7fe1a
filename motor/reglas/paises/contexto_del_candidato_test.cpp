/*
 * Tests how the helpers read the text around a candidate value: keywords, phrases and labels
 * before it, the gaps between tokens, and the digits it is made of. Texto splits a sample into
 * tokens that are byte ranges, and a test hands text and tokens to a helper with the index of the
 * candidate's token; the phrase and label helpers take the text and a byte offset instead. Word
 * lists are mostly built with prueba::velar_palabras and passed as its lista member. Several
 * helpers come in two forms, a plain one and one with precomputed data or a reusable walk, and
 * both must give the same answers.
 */
#include "motor/reglas/paises/contexto_del_candidato.h"

#include <gtest/gtest.h>

#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "motor/texto/velo_de_prueba.h"

namespace motor {
namespace {

// Keeps a sample text together with its tokens. The tokens hold offsets into the text, so they
// mean something only beside the string they were cut from.
struct Texto {
  std::string texto;
  // Must stay declared after texto: members are initialised in declaration order, and the
  // constructor cuts the tokens from the member texto, not from the moved-from parameter.
  std::vector<TramoDePalabra> fichas;
  explicit Texto(std::string t) : texto(std::move(t)), fichas(palabras_del_texto(texto)) {}
  // The index of the first token that equals `palabra`.
  size_t indice(std::string_view palabra) const {
    for (size_t k = 0; k < fichas.size(); ++k)
      if (std::string_view(texto).substr(fichas[k].inicio, fichas[k].fin - fichas[k].inicio) == palabra) return k;
    // ADD_FAILURE marks the test as failed but does not leave it, so the caller goes on with index
    // 0. A mistyped word therefore shows up as this message, perhaps followed by failures that
    // only result from it.
    ADD_FAILURE() << palabra << " is no token";
    return 0;
  }
  // A byte offset, not a token index; a piece that is absent gives std::string::npos.
  size_t donde(std::string_view trozo) const { return texto.find(trozo); }
};

TEST(PalabraClaveAntes, LooksAtUpToFourTokensOnTheLine) {
  const std::string_view claves[] = {"cedula", "ruc"};
  // The literal is split after \xA9 because a hex escape takes in every hex digit that follows,
  // and the "d" of "dula" is one. The same split is needed before the "c" of "culo" and the "f" of
  // "fono" below.
  const Texto t("C\xC3\xA9" "dula 8 1 2 3 4 5");
  // Token 0 has nothing before it. Token 4 is the "3", and the four tokens before it are 2, 1, 8
  // and Cédula, so the keyword is just within reach; from token 5 it is one too far.
  EXPECT_FALSE(palabra_clave_antes(t.texto, t.fichas, 0, claves));
  EXPECT_TRUE(palabra_clave_antes(t.texto, t.fichas, 1, claves));  // folded: Cédula
  EXPECT_TRUE(palabra_clave_antes(t.texto, t.fichas, 4, claves));
  EXPECT_FALSE(palabra_clave_antes(t.texto, t.fichas, 5, claves));  // five tokens back
  // The keyword is the very next token back, so only the line feed can stop the walk here.
  const Texto salto("RUC\n155-1234");
  EXPECT_FALSE(palabra_clave_antes(salto.texto, salto.fichas, 1, claves));
  const auto velada = prueba::velar_palabras({"ruc"});
  const Texto ruc("RUC 155-1234");
  EXPECT_TRUE(palabra_clave_antes(ruc.texto, ruc.fichas, 1, velada->lista));
}

TEST(PalabraClaveAntes, TheListsFirstBytesGivenAnswerAsTheLookupAlone) {
  // The entry "2da" matters: with it in the list, a token that opens with a digit cannot be ruled
  // out for that alone, which "2da 155" and "3da 155" check from both sides.
  const auto velada = prueba::velar_palabras({"ruc", "2da", "tp", "mp", "cedula"});
  // Derived from the same list that is passed beside it. The two must belong together, or a first
  // byte missing from the table would turn away a word that the list does hold.
  const PrimerasDeLista primeras = primeras_de_lista(velada->lista);
  struct Caso {
    const char* texto;
    size_t ficha;
    bool esperado;
  };
  const Caso casos[] = {
      {"RUC 155", 1, true},           // an entry in capitals folds to it
      {"ruc 155", 1, true},
      {"2da 155", 1, true},           // an entry that opens with a digit
      {"3da 155", 1, false},          // a digit no entry opens with
      {"123 123 123 155", 3, false},  // digits only before it
      {"Tp 1 2 3 155", 4, true},      // four tokens back
      {"Tp 1 2 3 4 155", 5, false},   // five tokens back
      {"xp mp 155", 2, true},
      {"xp zp 155", 2, false},        // a letter no entry opens with
      {"C\xC3\xA9" "dula 155", 1, true},  // not ASCII: folded the long way
      {"\xC3\xBAruc 155", 1, false},
      {"RUC\n155", 1, false},        // not on the line
      {"_ruc 155", 1, true},          // the sign before it stays outside the token
  };
  for (const Caso& c : casos) {
    const Texto t(c.texto);
    // Guards the index before the helpers use it. An ASSERT leaves the whole test, so the cases
    // after a bad one do not run.
    ASSERT_LT(c.ficha, t.fichas.size()) << c.texto;
    EXPECT_EQ(palabra_clave_antes(t.texto, t.fichas, c.ficha, velada->lista, primeras), c.esperado) << c.texto;
    EXPECT_EQ(palabra_clave_antes(t.texto, t.fichas, c.ficha, velada->lista), c.esperado) << c.texto;
    // The inlined look ahead of the walk turns a case away only where the walk finds nothing.
    const bool posible = alguna_clave_posible_antes(t.texto, t.fichas, c.ficha, velada->lista, primeras);
    // An implication in one direction: a keyword that the walk finds must have been possible,
    // while a "possible" with nothing found is allowed. The quick look may let too much through
    // but may not lose a match.
    EXPECT_TRUE(posible || !c.esperado) << c.texto;
  }
  // Where no token may be a keyword by its first byte or its length, the look says so.
  for (const char* nada : {"123 123 123 155", "3da 155", "xp zp 155", "RUC\n155", "a b 155"}) {
    const Texto t(nada);
    // The last token stands for the candidate, so the look covers what comes before it. Here a
    // plain false is demanded, since a look that always said "possible" would pass the implication
    // above.
    EXPECT_FALSE(alguna_clave_posible_antes(t.texto, t.fichas, t.fichas.size() - 1, velada->lista, primeras)) << nada;
  }
}

TEST(PalabraClaveAntes, FillerWordsMayStandBetween) {
  const auto claves = prueba::velar_palabras({"cpf"});
  const Texto t("CPF do n\xC2\xBA 123.456.789-09");
  // Tokens are CPF, do, nº and 123..., so the walk from 3 skips two filler words and reports the
  // keyword at 0.
  const ClaveConRelleno r = palabra_clave_antes_con_relleno(t.texto, t.fichas, 3, claves->lista);
  EXPECT_TRUE(r.encontrada);
  EXPECT_EQ(r.ficha, 0u);
  const Texto otra("CPF do cliente 123.456.789-09");
  const ClaveConRelleno s = palabra_clave_antes_con_relleno(otra.texto, otra.fichas, 3, claves->lista);
  EXPECT_FALSE(s.encontrada);
  // When nothing is found, ficha names the token that stopped the walk: "cliente", index 2, is
  // neither filler nor keyword. The field therefore has a meaning on both outcomes, and encontrada
  // must be read first.
  EXPECT_EQ(s.ficha, 2u);
  EXPECT_TRUE(token_en_lista_plegada(t.texto, t.fichas, 0, claves->lista));
  EXPECT_FALSE(token_en_lista_plegada(t.texto, t.fichas, 1, claves->lista));
}

TEST(FraseVeladaAntes, PhraseEndsFewerThanFiveCharactersBefore) {
  const auto frases = prueba::velar_palabras({"numero de cuenta"});
  // The two samples differ in the gap, four spaces against five, and the accented capital form in
  // the first also has to fold to the entry. Four characters between phrase and value are
  // accepted, five are not.
  const std::string cuatro = "N\xC3\xBAmero de cuenta    12345", cinco = "numero de cuenta     12345";
  EXPECT_TRUE(frase_velada_antes(cuatro, cuatro.find("12345"), frases->lista));
  EXPECT_FALSE(frase_velada_antes(cinco, cinco.find("12345"), frases->lista));
  // The colon and space before the number are well within the allowed distance; the line feed
  // inside the phrase is what rules it out.
  const std::string partida = "numero de\ncuenta: 12345";
  EXPECT_FALSE(frase_velada_antes(partida, partida.find("12345"), frases->lista));
}

TEST(FraseVeladaAntes, AWordCutByTheWindowIsDropped) {
  // With 37 letters here, the entry "ab " plus this word is 40 characters long, enough to bring
  // the start of the window close to the phrase's first word.
  const std::string cola(37, 'c');
  const auto frases = prueba::velar_palabras({"ab " + cola});
  // If the window opened in the middle of "grab", the leftover "ab" would look like the entry's
  // first word and give a false match. In the second text "ab" is a whole word, so the same entry
  // must be found.
  const std::string cortada = "grab " + cola + " 9", entera = "gr ab " + cola + " 9";
  EXPECT_FALSE(frase_velada_antes(cortada, cortada.size() - 1, frases->lista));
  EXPECT_TRUE(frase_velada_antes(entera, entera.size() - 1, frases->lista));
}

TEST(FraseVeladaAntes, ThePhraseIsTheWholeOfTheWindowsLastWords) {
  // The double space in "de  pago" gives that entry an empty word in the middle. Runs of blanks in
  // the text are read as one break, so "de pago" does not equal it.
  const auto frases = prueba::velar_palabras({"numero de cuenta", "iban code", "de  pago"});
  const std::pair<const char*, bool> casos[] = {
      {"Su numero de cuenta: 12345", true},           {"numero  de \t cuenta 12345", true},
      {"Su numero de cuenta corriente 12345", false}, {"de cuenta 12345", false},  // not the end; only a tail
      {"xnumero de cuenta 12345", false},             {"el IBAN-code 12345", true},
      {"de pago 12345", false},                       {"12345", false},            // an entry's empty word; nothing before
  };
  for (const auto& [texto, hallada] : casos) {
    const std::string t = texto;
    // The offset of the number is where reading backwards begins. For the text "12345" it is 0,
    // which leaves an empty stretch and must give false.
    EXPECT_EQ(frase_velada_antes(t, t.find("12345"), frases->lista), hallada) << t;
  }
}

// Turning words down by their shape before the window is read never changes an answer.
TEST(FraseVeladaAntes, TheShapeOfTheLastWordsGivesTheSameAnswers) {
  const auto frases = prueba::velar_palabras({"numero de cuenta", "iban code", "roll no", "sort code"});
  // Built once from the list and reused for all cases; like the first bytes of a list, it is only
  // valid beside the list it came from.
  const FinalesDeLista finales = finales_de_lista(frases->lista);
  // Some cases end in a word that also ends an entry, such as "the code" and "code" alone, so the
  // last word does not settle them and the full phrase must. Others miss by a letter: "Nos" for
  // "no", "cod" and "codes" for "code".
  const std::pair<const char*, bool> casos[] = {
      {"Su NUMERO DE CUENTA: 12345", true}, {"el IBAN-CODE 12345", true},   {"Roll No. 12345", true},
      {"Roll Nos 12345", false},            {"the code 12345", false},      {"sort cod 12345", false},
      {"N\xC3\xBAmero de cuenta 12345", true}, {"xn\xC3\xBAmero de cuenta 12345", false}, {"ab7code 12345", false},
      {"iban codes 12345", false},          {"code 12345", false},          {"12345", false},
  };
  for (const auto& [texto, hallada] : casos) {
    const std::string t = texto;
    EXPECT_EQ(frase_velada_antes(t, t.find("12345"), frases->lista), hallada) << t;
    EXPECT_EQ(frase_velada_antes(t, t.find("12345"), frases->lista, finales), hallada) << t;
  }
}

TEST(PalabrasEntreTokens, FoldedWordsOfTheGap) {
  const Texto t("sort, de la code");
  // An empty string and no value are different answers: between "sort" and "de" lies only a comma
  // and a space, a readable gap without words. No value means the gap itself is refused.
  EXPECT_EQ(palabras_entre_tokens(t.texto, t.fichas, 0, 1), std::optional<std::string>(""));
  EXPECT_EQ(palabras_entre_tokens(t.texto, t.fichas, 0, 3), std::optional<std::string>("de la"));
  // The limit is on the length of the gap: 40 characters still pass and 41 do not, even though
  // both hold nothing but spaces.
  const Texto cuarenta("a" + std::string(40, ' ') + "b"), cuarenta_y_uno("a" + std::string(41, ' ') + "b");
  EXPECT_TRUE(palabras_entre_tokens(cuarenta.texto, cuarenta.fichas, 0, 1).has_value());
  EXPECT_FALSE(palabras_entre_tokens(cuarenta_y_uno.texto, cuarenta_y_uno.fichas, 0, 1).has_value());
  const Texto salto("a\nb");
  EXPECT_FALSE(palabras_entre_tokens(salto.texto, salto.fichas, 0, 1).has_value());
}

// No list is passed, so the labels come from the helper itself. A listed label and a colon are
// both needed, blanks may surround the colon, and a hyphen in the value or a place name pointing
// to Peru still overrules them.
TEST(EtiquetaConDosPuntos, ListedLabelColonAndNoHyphen) {
  struct Caso {
    const char* texto;
    const char* valor;
    bool esperado;
  } casos[] = {
      {"Placa: AB1234", "AB1234", true},
      {"Veh\xC3\xAD" "culo :\t AB1234", "AB1234", true},
      {"Placa AB1234", "AB1234", false},
      {"Placa: AB-1234", "AB-1234", false},
      {"Color: AB1234", "AB1234", false},
      {": AB1234", "AB1234", false},
      {"Placa: AB1234, Arequipa", "AB1234", false},  // the text points to Peru
  };
  for (const Caso& c : casos) {
    const Texto t(c.texto);
    // The value is found as a whole token, so "AB-1234" is expected to be one token with its
    // hyphen inside; otherwise indice reports a failure.
    EXPECT_EQ(etiqueta_con_dos_puntos(t.texto, t.fichas, t.indice(c.valor)), c.esperado) << c.texto;
  }
}

// The answer is true when nothing speaks against the value. A label counts against it only inside
// a sentence: one that opens the line, is followed by a colon or link words, or comes after a link
// word is accepted, and so is a line without a label.
TEST(LineaSinEtiquetaAjena, ALabelInsideASentenceSpeaksAgainst) {
  const auto enlaces = prueba::velar_palabras({"de", "el", "n\xC2\xBA"});
  const auto etiquetas = prueba::velar_palabras({"telefono", "cuit"});
  struct Caso {
    const char* texto;
    bool esperado;
  } casos[] = {
      {"Tel\xC3\xA9" "fono 12345678", true},            // the label starts the line
      {"Llame al tel\xC3\xA9" "fono: 12345678", true},  // a colon follows it
      {"Su CUIT n\xC2\xBA 12345678", true},             // link words follow it
      {"Llame al n\xC3\xBAmero de el tel\xC3\xA9" "fono 12345678", true},  // after "de" and a link word
      {"Llame al tel\xC3\xA9" "fono 12345678", false},  // inside a sentence
      {"Juan P\xC3\xA9rez 12345678", true},             // no label at all
      {"otra linea\nn\xC2\xBA 12345678", true},          // only link words on the line
  };
  for (const Caso& c : casos) {
    const std::string texto = c.texto;
    EXPECT_EQ(linea_sin_etiqueta_ajena(texto, texto.find("12345678"), enlaces->lista, etiquetas->lista), c.esperado)
        << c.texto;
  }
  // "de" between a link word and the label: "nº de teléfono" with "de" itself no link word.
  const auto sin_de = prueba::velar_palabras({"n\xC2\xBA"});
  const std::string de = "Llame al n\xC2\xBA de tel\xC3\xA9" "fono 12345678", otra = "Llame al sitio de tel\xC3\xA9" "fono 12345678";
  EXPECT_TRUE(linea_sin_etiqueta_ajena(de, de.find("12345678"), sin_de->lista, etiquetas->lista));
  EXPECT_FALSE(linea_sin_etiqueta_ajena(otra, otra.find("12345678"), sin_de->lista, etiquetas->lista));
  // The built-in lists: a telephone label inside a sentence.
  const std::string frase = "llame al telefono 12345678", rotulo = "Tel\xC3\xA9" "fono: 12345678";
  // This overload takes no lists. The first "1" is the start of the number in both texts, since no
  // digit comes earlier.
  EXPECT_FALSE(linea_sin_etiqueta_ajena(frase, frase.find("1")));
  EXPECT_TRUE(linea_sin_etiqueta_ajena(rotulo, rotulo.find("1")));
}

TEST(CredencialesEnLaLineaAnterior, ValueMustStartTheNextLine) {
  // A colon after the word and an indent before the value are allowed. What breaks the link is the
  // value sharing the line with the word, or another word such as "foo" standing before it on its
  // own line.
  const std::string bien = "Sus Credenciales:\n  12.345.678", misma = "credenciales 12.345.678",
                    tras = "Credencial\nfoo 12.345", singular = "credencial\n12.345";
  EXPECT_TRUE(credenciales_en_la_linea_anterior(bien, bien.find("12")));
  EXPECT_FALSE(credenciales_en_la_linea_anterior(misma, misma.find("12")));
  EXPECT_FALSE(credenciales_en_la_linea_anterior(tras, tras.find("12")));
  EXPECT_TRUE(credenciales_en_la_linea_anterior(singular, singular.find("12")));
}

TEST(PalabrasAlrededor, PreviousWordsStayOnTheLine) {
  const Texto t("Otra Linea\nNUM. C\xC3\xA9" "dula de 123");
  const size_t i = t.indice("123");
  // The nearest word comes first and the words are folded, so the result runs backwards through
  // the text. Asking for nine gives just three, because the line feed before NUM ends the walk
  // without an error.
  EXPECT_EQ(palabras_previas(t.texto, t.fichas, i, 2), (std::vector<std::string>{"de", "cedula"}));
  EXPECT_EQ(palabras_previas(t.texto, t.fichas, i, 9), (std::vector<std::string>{"de", "cedula", "num"}));
  EXPECT_TRUE(palabras_previas(t.texto, t.fichas, t.indice("NUM"), 3).empty());
  const auto lista = prueba::velar_palabras({"sa", "ltda"});
  const Texto e("Acme S.A");
  // Offsets 5 and 8 bound "S.A", which matches the entry "sa" once its dot is dropped. In the next
  // text "SA" starts at 6, after two spaces, and the wider gap alone makes it fail.
  EXPECT_TRUE(palabra_siguiente_en_lista(e.texto, e.fichas, 0, 5, 8, lista->lista));
  const Texto dos("Acme  SA");
  EXPECT_FALSE(palabra_siguiente_en_lista(dos.texto, dos.fichas, 0, 6, 8, lista->lista));
}

TEST(PalabrasAlrededor, GapsAndNeighbours) {
  const Texto t("Tel 613 555 1234\nRef 99 abc  7");
  const size_t a = t.indice("613"), b = t.indice("555"), c = t.indice("1234"), r = t.indice("Ref");
  // The calls run while the table is being built, so the loop sees only booleans; que is what
  // tells one failed case from another.
  struct Caso {
    bool obtenido, esperado;
    const char* que;
  } casos[] = {
      {sin_salto_entre_palabras(t.texto, t.fichas, a, c), true, "same line"},
      {sin_salto_entre_palabras(t.texto, t.fichas, c, r), false, "line feed between"},
      {junto_a_otro_numero(t.texto, t.fichas, b, t.fichas[b].fin), true, "digits on both sides"},
      {junto_a_otro_numero(t.texto, t.fichas, a, t.fichas[b].fin), true, "digits one space after"},
      {junto_a_otro_numero(t.texto, t.fichas, a, t.fichas[c].fin), false, "a word before, a line feed after"},
      {junto_a_otro_numero(t.texto, t.fichas, t.indice("7"), t.fichas[t.indice("7")].fin), false, "two spaces before"},
      {acaba_en_uno_de(U",:\u00B7", "a\u00B7b", 3), true, "a two-byte character ends there"},
      {acaba_en_uno_de(U",:", "a;b", 2), false, "another sign"},
      {acaba_en_uno_de(U",:", ",", 0), false, "the start of the text"},
      {primera_es_mayuscula("\xC3\x89mile"), true, "É"},
      {primera_es_mayuscula("Zoe"), true, "Z"},
      {primera_es_mayuscula("\xC3\xA9mile"), false, "é"},
      {primera_es_mayuscula("1A"), false, "a digit"},
      {primera_es_mayuscula(""), false, "empty"},
      {once_mayusculas_o_cifras("AB12CD34EF5"), true, "eleven"},
      {once_mayusculas_o_cifras("AB12CD34EF"), false, "ten"},
      {once_mayusculas_o_cifras("ab12CD34EF5"), false, "small letters"},
  };
  // For the neighbour checks, a candidate is given by its first token and the offset where it
  // ends. "613 555" still has 1234 one space after it, while the full "613 555 1234" is bordered
  // by a word and a line feed.
  for (const Caso& k : casos) EXPECT_EQ(k.obtenido, k.esperado) << k.que;
  EXPECT_EQ(texto_tras_palabra(t.texto, t.fichas, a, t.fichas[c].inicio), " 555 ");

  const Texto h("12 34  56 78");
  // The index is moved by the helper, so a caller can go on from where the last call stopped. The
  // first call returns 5, the end of "34", where the double space begins; the second finds only
  // the single space between 56 and 78 and stops at the limit, 3.
  size_t i = 0;
  EXPECT_EQ(hueco_irregular_entre_palabras(h.texto, h.fichas, i, 3), std::optional<size_t>(h.fichas[1].fin));
  EXPECT_EQ(i, 2u);  // moved past the word whose gap was irregular
  EXPECT_EQ(hueco_irregular_entre_palabras(h.texto, h.fichas, i, 3), std::nullopt);
  EXPECT_EQ(i, 3u);

  const std::vector<std::string> palabras = {"rcs", "lu", "b", "lu"};
  // The same kind of cursor: had it stayed on the match, the second call would give 1 again
  // instead of 3.
  size_t k = 0;
  EXPECT_EQ(siguiente_palabra_de_dos_letras(palabras, k, "lu"), std::optional<size_t>(1));
  EXPECT_EQ(siguiente_palabra_de_dos_letras(palabras, k, "lu"), std::optional<size_t>(3));
  EXPECT_EQ(siguiente_palabra_de_dos_letras(palabras, k, "lu"), std::nullopt);

  const std::string rango = "R.C.S. Luxembourg, n\xC2\xBA B-123";
  std::vector<std::string> plegadas;
  // The loop ends only because each call moves q past the word it returns. Dots, the hyphen and
  // the sign in "nº" are not part of any word, so "B-123" comes out as two.
  size_t q = 0;
  while (std::optional<std::string> w = siguiente_palabra_plegada(rango, q)) plegadas.push_back(*w);
  EXPECT_EQ(plegadas, (std::vector<std::string>{"r", "c", "s", "luxembourg", "n", "b", "123"}));
}

TEST(PalabrasAlrededor, PairsAndRawFormsOfThePreviousWords) {
  const auto pares = prueba::velar_palabras({"socialinsurance", "businessnumber"});
  const Texto t("Your Social Insurance SIN no 046 454 286");
  const size_t i = t.indice("046");
  // Nearest first, the four words are no, SIN, Insurance and Social. Each keeps its spelling in
  // the text beside the folded form, since some checks need the capitals.
  const std::vector<PalabraPrevia> v = palabras_previas_con_bruto(t.texto, t.fichas, i, 4);
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[1].en_bruto, "SIN");
  EXPECT_EQ(v[1].plegada, "sin");
  // The same walk in another form, with limits of two and four words. The checks below put equal
  // questions to both forms and expect equal answers.
  const PreviasDeLaLinea dos(t.texto, t.fichas, i, 2), cuatro(t.texto, t.fichas, i, 4);
  // "social" and "insurance" are the third and fourth words back: only the longer walk reads them.
  EXPECT_FALSE(par_de_palabras_previas_en_lista(std::span(v).first(2), pares->lista));
  // The pair is joined in the order of the text, "social" then "insurance", although the walk
  // meets them the other way round.
  EXPECT_TRUE(par_de_palabras_previas_en_lista(v, pares->lista));
  EXPECT_FALSE(par_de_palabras_previas_en_lista(dos, pares->lista));
  EXPECT_TRUE(par_de_palabras_previas_en_lista(cuatro, pares->lista));
  const auto con_espacio = prueba::velar_palabras({"social insurance"});
  EXPECT_FALSE(par_de_palabras_previas_en_lista(cuatro, con_espacio->lista));  // joined with nothing
  // Both words must be among those read, and they are named here in the reverse of their order in
  // the text.
  EXPECT_TRUE(ambas_palabras_entre_previas(cuatro, "insurance", "social"));
  EXPECT_FALSE(ambas_palabras_entre_previas(cuatro, "insurance", "number"));
  EXPECT_TRUE(alguna_en_bruto_en_literales(cuatro, {"NAS", "SIN"}));
  const Texto minusculas("your sin no 046 454 286");
  const PreviasDeLaLinea m(minusculas.texto, minusculas.fichas, minusculas.indice("046"), 4);
  // The comparison uses the raw spelling, so a lowercase "sin", an ordinary word in Spanish, does
  // not pass for the capitals. Both forms of the walk must keep this distinction.
  EXPECT_FALSE(alguna_en_bruto_en_literales(m, {"SIN"}));
  EXPECT_FALSE(alguna_en_bruto_en_literales(palabras_previas_con_bruto(minusculas.texto, minusculas.fichas,
                                                                       minusculas.indice("046"), 4),
                                            {"SIN"}));
  const auto claves = prueba::velar_palabras({"sin"});
  // SIN is the second word back, behind "no", so a limit of 2 reaches it and a limit of 1 does
  // not.
  EXPECT_TRUE(palabra_previa_en_lista(t.texto, t.fichas, i, 2, claves->lista));
  EXPECT_FALSE(palabra_previa_en_lista(t.texto, t.fichas, i, 1, claves->lista));
  const Texto salto("SIN\n046 454 286");
  EXPECT_FALSE(palabra_previa_en_lista(salto.texto, salto.fichas, 1, 3, claves->lista));
}

TEST(CifrasDeLasPalabras, GroupsRunsAndSeparators) {
  EXPECT_EQ(solo_cifras("ab1-2.3 c"), "123");
  EXPECT_EQ(solo_cifras("abc"), "");
  // The 4 counts characters of the input, not digits: the first four are "12-3", which leaves
  // "123".
  EXPECT_EQ(cifras_del_principio("12-345", 4), "123");
  // Letter case is kept, and the sign after the N is dropped because it is not ASCII.
  EXPECT_EQ(solo_alfanumerico("Nº A-b.7"), "NAb7");

  struct CasoDeGrupos {
    const char* texto;
    std::optional<std::string> cifras;
  } grupos[] = {
      {"123 456 789", "123456789"},
      {"123 456 789 0", "123456789"},  // the groups asked for, the rest left
      {"123  456 789", std::nullopt},
      {"123-456-789", std::nullopt},
      {"123 456\n789", std::nullopt},
      {"123 45 789", std::nullopt},
      {"123 456", std::nullopt},
  };
  for (const CasoDeGrupos& c : grupos) {
    const Texto t(c.texto);
    // The list gives the width of each group in order, and exactly one space must stand between
    // groups. A wrong width, another separator or too few tokens gives no value.
    const std::optional<CifrasJuntas> g = grupos_de_cifras(t.texto, t.fichas, 0, {3, 3, 3});
    // Checked before either optional is read, so that the dereferences below cannot touch an empty
    // one.
    ASSERT_EQ(g.has_value(), c.cifras.has_value()) << c.texto;
    if (g) {
      EXPECT_EQ(g->cifras, *c.cifras) << c.texto;
      // Both texts that succeed end their third group at 3 + 1 + 3 + 1 + 3 = 11, and the extra "0"
      // does not move the end.
      EXPECT_EQ(g->fin, 11u) << c.texto;
    }
  }

  const Texto s("1234 5678 901 2");
  // Whole tokens are added while the total fits: 4 + 4 + 3 makes 11, and the last "2" would go
  // over. The end is that of the last token taken, just before " 2".
  const std::optional<CifrasJuntas> once = cifras_seguidas(s.texto, s.fichas, 0, 11);
  ASSERT_TRUE(once);
  EXPECT_EQ(once->cifras, "12345678901");
  EXPECT_EQ(once->fin, s.donde(" 2"));
  const std::optional<CifrasJuntas> ocho = cifras_seguidas(s.texto, s.fichas, 0, 10);  // 901 would make 11
  ASSERT_TRUE(ocho);
  EXPECT_EQ(ocho->cifras, "12345678");
  const Texto letras("A123 456");
  EXPECT_FALSE(cifras_seguidas(letras.texto, letras.fichas, 0, 8));

  struct CasoDeSeparadores {
    const char* rango;
    std::optional<std::string> cifras;
    bool separada;
  } separadores[] = {
      {"1234.5678.9", "123456789", true}, {"1234-5678-9", "123456789", true}, {"1234.56789", "123456789", true},
      {"123456789", "123456789", false},  {"12.3456789", std::nullopt, false}, {"1234..56789", std::nullopt, false},
      {"123456789.", std::nullopt, false}, {"", std::nullopt, false},          {"1234 56789", std::nullopt, false},
  };
  for (const CasoDeSeparadores& c : separadores) {
    // The positions count digits: a separator may stand after the fourth and after the eighth, one
    // at a time, and either may be left out. A dot after two or nine digits, a doubled dot or a
    // space refuses the whole string.
    const std::optional<CifrasSeparadas> r = cifras_con_separadores(c.rango, {4, 8});
    ASSERT_EQ(r.has_value(), c.cifras.has_value()) << c.rango;
    if (r) {
      EXPECT_EQ(r->cifras, *c.cifras) << c.rango;
      // Tells "123456789" from "1234.56789", which give the same digits; one separator is enough
      // to set it.
      EXPECT_EQ(r->separada, c.separada) << c.rango;
    }
  }
}

TEST(LineaSinEtiquetaAjena, ReadsOnlyTheEndOfALongLine) {
  // A line of many values, each asked about: the answer for the last one is that of a
  // short line, and a label farther back than the words read does not count.
  const auto enlaces = prueba::velar_palabras({"de", "el"});
  const auto etiquetas = prueba::velar_palabras({"telefono"});
  std::string texto;
  for (int k = 0; k < 2000; ++k) texto += "llame al telefono 12345678 ";
  // The text ends in eight digits and a space, so size() - 9 is the first digit of the last
  // number. The next text has no space at its end, hence size() - 8 there.
  EXPECT_FALSE(linea_sin_etiqueta_ajena(texto, texto.size() - 9, enlaces->lista, etiquetas->lista));
  std::string enlazado = "llame al telefono";
  for (int k = 0; k < 40; ++k) enlazado += " de";
  enlazado += " 12345678";
  EXPECT_TRUE(linea_sin_etiqueta_ajena(enlazado, enlazado.size() - 8, enlaces->lista, etiquetas->lista));
}

}  // namespace
}  // namespace motor
