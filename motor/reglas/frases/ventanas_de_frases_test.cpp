#include "motor/reglas/frases/ventanas_de_frases.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

TablaDeFrasesConstruida tabla(std::initializer_list<std::string_view> frases) {
  auto r = construir_tabla_de_frases(std::vector<std::string_view>(frases), 0x51);
  EXPECT_TRUE(std::holds_alternative<TablaDeFrasesConstruida>(r));
  return std::get<TablaDeFrasesConstruida>(std::move(r));
}

bool anotar(std::vector<size_t>& vistas, size_t t) {
  vistas.push_back(t);
  return false;
}

// Every hit of a walk that never stops, in the order the walk reports them.
std::vector<size_t> aciertos(std::string_view texto, size_t posicion, std::initializer_list<const TablaDeFrases*> tablas) {
  std::vector<size_t> vistas;
  const std::vector<const TablaDeFrases*> lista(tablas);
  recorrer_frases_del_texto(texto, posicion, lista, vistas, anotar);
  return vistas;
}

// Whether one table's phrase ends the text, as most callers ask it.
bool al_final(std::string_view texto, const TablaDeFrasesConstruida& t) {
  std::optional<size_t> primera;
  const TablaDeFrases* lista[] = {&t.tabla()};
  recorrer_frases_del_texto(texto, texto.size(), lista, primera, recordar_primera_tabla);
  return primera.has_value();
}

std::string repetir(std::string_view s, size_t n) {
  std::string r;
  for (size_t i = 0; i < n; ++i) r += s;
  return r;
}

TEST(RecorrerFrasesDelTexto, RunsOfOneToThreeTokensEndingAtThePosition) {
  const auto t = tabla({"nif", "numero de telefono", "a b c d"});
  struct Caso {
    std::string_view texto;
    bool esperado;
  } casos[] = {
      {"Su NIF: ", true},
      {"Número de Teléfono (xyz)", false},  // the phrase does not end the window
      {"NÚMERO DE TELÉFONO -", true},
      {"telefono", false},
      {"nif123", false},  // one token, not the phrase
      {"a b c d", false},  // a run is at most three tokens
      {"", false},
      {" .,;: ", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(al_final(c.texto, t), c.esperado) << c.texto;

  // The position, not the text's end, closes the window.
  const std::string_view texto = "NIF 12345678Z";
  const TablaDeFrases* lista[] = {&t.tabla()};
  std::optional<size_t> primera;
  recorrer_frases_del_texto(texto, 4, lista, primera, recordar_primera_tabla);
  EXPECT_EQ(primera, 0u);
  primera.reset();
  recorrer_frases_del_texto(texto, 0, lista, primera, recordar_primera_tabla);
  EXPECT_FALSE(primera.has_value());
}

TEST(RecorrerFrasesDelTexto, ReportsEveryHitInOrderUntilTheCallbackStops) {
  const auto cuenta = tabla({"cuenta numero"});
  const auto numero = tabla({"numero"});
  const auto ambas = tabla({"cuenta numero", "numero"});
  // Shortest run first, and within a run the tables in list order.
  EXPECT_EQ(aciertos("Cuenta número", 14, {&cuenta.tabla(), &numero.tabla(), &ambas.tabla()}),
            (std::vector<size_t>{1, 2, 0, 2}));
  // A first stopping callback keeps the first hit.
  std::optional<size_t> primera;
  const TablaDeFrases* lista[] = {&cuenta.tabla(), &numero.tabla()};
  recorrer_frases_del_texto("Cuenta número", 14, lista, primera, recordar_primera_tabla);
  EXPECT_EQ(primera, 1u);

  // After the runs that end at the position come those before a dropped filler.
  const auto el = tabla({"el"});
  EXPECT_EQ(aciertos("numero el", 9, {&el.tabla(), &numero.tabla()}), (std::vector<size_t>{0, 1}));
}

TEST(RecorrerFrasesDelTexto, TheFirstTokenOfAWindowCutInsideAWordTakesNoPart) {
  const auto t = tabla({"nif"});
  const std::string relleno(57, ' ');  // "nif" and these make the 60 characters of the window
  struct Caso {
    std::string antes;
    bool esperado;
  } casos[] = {
      {"", true},      // the window starts at the text's start
      {" ", true},     // after white space
      {"\n", true},    // a line break is white space too
      {"\u00A0", true},
      {"a", false},    // the tail of a longer word
      {",", false},    // anything but white space counts as a cut
      {"(", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(al_final(c.antes + "nif" + relleno, t), c.esperado) << "[" << c.antes << "]";
  // A cut window still uses its later tokens.
  EXPECT_TRUE(al_final("a" + std::string(45, 'x') + " nif" + std::string(15, ' '), t));
}

TEST(RecorrerFrasesDelTexto, TheNumberSignReadsAsTheWordNumber) {
  const auto numero = tabla({"number"});
  const auto cuenta = tabla({"account number"});
  EXPECT_TRUE(al_final("Ref #", numero));
  EXPECT_TRUE(al_final("Account#", cuenta));
  EXPECT_TRUE(al_final("ACCOUNT # ", cuenta));
  // However many signs fill the window, the normalised window stays within its buffer.
  EXPECT_TRUE(al_final(repetir("#", 200), numero));
  EXPECT_TRUE(al_final(repetir("x#", 100), numero));
}

TEST(RecorrerFrasesDelTexto, FillerWordsAreDroppedAtMostTwice) {
  const auto t = tabla({"telefono", "passport number"});
  struct Caso {
    std::string_view texto;
    bool esperado;
  } casos[] = {
      {"Teléfono: el ", true},
      {"Teléfono es el ", true},
      {"Teléfono es el de ", false},  // a third filler
      {"Teléfono, el número ", true},  // a tail after its head, then the head itself
      {"Teléfono x número ", false},  // a tail without a head stays
      {"número ", false},
      {"Passport number: the following ", true},
      {"Passport number is the following ", false},  // three fillers
      {"de", false},  // a filler alone leaves nothing
  };
  for (const Caso& c : casos) EXPECT_EQ(al_final(c.texto, t), c.esperado) << c.texto;
}

TEST(RecorrerFrasesDelTexto, ADictionaryWordIsDroppedOnceWithItsLeadInWords) {
  const auto t = tabla({"dni", "nif"});
  struct Caso {
    std::string_view texto;
    bool esperado;
  } casos[] = {
      {"DNI del titular: ", true},
      {"DNI de la titular ", true},  // two lead-in words go with it
      {"DNI titular titular ", false},  // once per walk
      {"DNI del titular es el ", true},  // fillers first, then the dictionary word
      {"NIF es titular ", true},  // and a filler after it while fewer than two were dropped
      {"NIF es el titular del ", true},  // a filler before the word and one after it
      {"NIF es del titular es de ", false},  // a third filler after the word
      {"DNI, por favor: ", true},  // a two-word expression
      {"DNI favor ", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(al_final(c.texto, t), c.esperado) << c.texto;
}

TEST(RecorrerFrasesDelTexto, AccentsLettersOutsideTheFoldAndApostrophes) {
  const auto t = tabla({"telefono", "stra e", "nif", "l iban"});
  struct Caso {
    std::string_view texto;
    bool esperado;
  } casos[] = {
      {"Tele\u0301fono", true},  // a combining accent neither counts nor splits
      {"TELÉFONO", true},
      {"Straße", true},          // ß is a separator
      {"ИНН nif", true},
      {"Иnif", true},            // so is a Cyrillic letter
      {"Ønif", true},
      {"l'IBAN", true},          // an elided article is a token of its own
      {"l\u2019IBAN", true},
      {"liban", false},
  };
  for (const Caso& c : casos) EXPECT_EQ(al_final(c.texto, t), c.esperado) << c.texto;
}

TEST(RecorrerFrasesDelTexto, TheWindowIsSixtyCharactersAccentsUncounted) {
  const auto t = tabla({"nif"});
  EXPECT_TRUE(al_final("nif" + std::string(57, ' '), t));
  EXPECT_FALSE(al_final("nif" + std::string(58, ' '), t));
  // 57 spaces, each with a combining accent: still 60 characters.
  EXPECT_TRUE(al_final("nif" + repetir(" \u0301", 57), t));
  // Characters of several bytes count once.
  EXPECT_TRUE(al_final("nif" + repetir("\u3000", 57), t));
  EXPECT_FALSE(al_final("nif" + repetir("\u3000", 58), t));
  // A carriage return counts here.
  EXPECT_FALSE(al_final("nif" + repetir("\r", 58), t));
}

TEST(RecorrerFrasesDelTexto, BuiltInTablesAndLists) {
  const TablaDeFrases* cif[] = {&datos::frases_de_cif};
  std::optional<size_t> primera;
  const std::string_view texto = "CIF de la empresa: B12345678";
  recorrer_frases_del_texto(texto, texto.find('B'), cif, primera, recordar_primera_tabla);
  EXPECT_EQ(primera, 0u);
  // The fillers shared with the labelled numbers are short words of a-z and digits.
  EXPECT_TRUE(buscar_en_lista_velada(datos::rellenos_sueltos, "de"));
  EXPECT_FALSE(buscar_en_lista_velada(datos::rellenos_sueltos, "De"));
}

TEST(RecorrerFrasesDelTexto, AnOffsetOutsideTheTextOrInsideACharacterStopsTheEngine) {
  const auto t = tabla({"nif"});
  const TablaDeFrases* lista[] = {&t.tabla()};
  std::optional<size_t> primera;
  EXPECT_DEATH(recorrer_frases_del_texto("né", 2, lista, primera, recordar_primera_tabla), "phrase window");
  EXPECT_DEATH(recorrer_frases_del_texto("nif", 4, lista, primera, recordar_primera_tabla), "phrase window");
  EXPECT_DEATH(frase_de_tabla_antes("né", 2, t.tabla()), "phrase window");
}

TEST(FraseDeTablaAntes, AnyRunOfWordsInTheFortyEightCharactersBefore) {
  const auto t = tabla({"nif", "tax id", "numero de telefono"});
  struct Caso {
    std::string texto;
    bool esperado;
  } casos[] = {
      {"NIF", true},
      {"el NIF del cliente es", true},  // anywhere in the window, not only at its end
      {"Tax-ID:", true},
      {"TAX\u00A0ID", true},
      {"taxid", false},
      {"Número de teléfono móvil", true},
      {"", false},
      {"  ...  ", false},
      {"anif" + std::string(45, ' '), true},  // a word cut by the window's start still counts
      {"nif" + std::string(45, ' '), true},
      {"nif" + std::string(46, ' '), false},
      {"nif" + repetir("\r", 80), true},  // carriage returns are not counted
      {"nif" + repetir("\r\n", 46), false},  // line feeds are
      {"n\u0301if", true},
      {"ni\u094Df", true},  // a virama is dropped, but counted
      {"nif" + repetir("\u094D", 46), false},
      {"Straße nif", true},
      {"nifß", true},
  };
  for (const Caso& c : casos) EXPECT_EQ(frase_de_tabla_antes(c.texto, c.texto.size(), t.tabla()), c.esperado) << c.texto;
  EXPECT_FALSE(frase_de_tabla_antes("NIF 123", 0, t.tabla()));
  EXPECT_TRUE(frase_de_tabla_antes("NIF 123", 3, t.tabla()));
  EXPECT_FALSE(frase_de_tabla_antes("NIF 123", 2, t.tabla()));
}

TEST(FraseDeTablaAntes, CarriageReturnsAndAccentsStayWithinTheBuffer) {
  // The most a window can write: a word byte and an uncounted return in turn.
  const auto t = tabla({"a"});
  const std::string texto = repetir("a\u0301\r", 200);
  EXPECT_TRUE(frase_de_tabla_antes(texto, texto.size(), t.tabla()));
  const auto otra = tabla({"b"});
  EXPECT_FALSE(frase_de_tabla_antes(texto, texto.size(), otra.tabla()));
}

}  // namespace
}  // namespace motor
