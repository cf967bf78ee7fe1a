#include "motor/reglas/frases/ventanas_de_frases.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <link.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <type_traits>
#include <variant>
#include <vector>

#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/nucleo/perfil.h"
#include "motor/texto/sondas_de_frases.h"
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

TEST(RecorrerFrasesDelTexto, ATableWithoutDigitLastWordsFindsNothingAfterDigits) {
  const auto letras = tabla({"dni", "numero de documento"});
  const auto con_cifra = tabla({"articulo 5", "dni"});
  EXPECT_TRUE(sin_frase_tras_cifras(letras.tabla()));
  EXPECT_FALSE(sin_frase_tras_cifras(con_cifra.tabla()));
  EXPECT_TRUE(al_final("Articulo 5 ", con_cifra));
  EXPECT_TRUE(al_final("DNI ", letras));
  // Digits right after a phrase end every run and are never dropped as a filler.
  for (const std::string_view texto : {"DNI 12345678 ", "numero de documento 0 ", "dni 9"})
    EXPECT_FALSE(al_final(texto, letras)) << texto;
  // Every built-in table that claims it finds nothing after a digit token.
  const std::shared_ptr<const CatalogoDeReglas> catalogo = nuevo_catalogo_de_reglas();
  size_t sin_cifras = 0;
  recorrer_miembros(*catalogo, [&](size_t, const char* nombre, const auto& miembro) {
    if constexpr (std::is_same_v<std::decay_t<decltype(miembro)>, TablaDeFrases>) {
      if (!sin_frase_tras_cifras(miembro)) return;
      ++sin_cifras;
      const TablaDeFrases* lista[] = {&miembro};
      for (const std::string_view texto : {"nº 12 ", "numero de 123", "dni: 4 "}) {
        std::optional<size_t> primera;
        recorrer_frases_del_texto(texto, texto.size(), lista, primera, recordar_primera_tabla);
        EXPECT_FALSE(primera.has_value()) << nombre << ": " << texto;
      }
    }
  });
  EXPECT_GT(sin_cifras, 0u);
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

// The runs of one to three tokens before a label, where the window's start falls among
// them: a token cut by the start takes no part, and neither does the window's first token
// when only separators stand between the start and it and the start follows anything but
// white space. What stands before the window is plain, another character, or the text's
// start; what stands inside it is plain or holds another character or a '#'.
TEST(RecorrerFrasesDelTexto, TheLastTokensBeforeALabelWhereverTheWindowStarts) {
  const auto una = tabla({"plim"});
  const auto dos = tabla({"kwix plim"});
  const auto tres = tabla({"zorb kwix plim"});
  const auto kwix = tabla({"kwix"});
  // Fills the window to its sixty characters after `cuerpo`, accents written apart uncounted.
  const auto ventana = [](std::string_view cuerpo) {
    size_t caracteres = 0;
    for (size_t i = 0; i < cuerpo.size(); ++i) {
      const auto b = static_cast<unsigned char>(cuerpo[i]);
      if ((b & 0xC0) == 0x80) continue;
      if (b == 0xCC && i + 1 < cuerpo.size()) continue;  // U+0300-U+033F
      ++caracteres;
    }
    return std::string(cuerpo) + std::string(60 - caracteres, ' ');
  };
  struct Caso {
    std::string_view antes, cuerpo;
    std::vector<size_t> esperados;
  } casos[] = {
      {"", "zorb kwix plim", {0, 1, 2}},
      {" ", "zorb kwix plim", {0, 1, 2}},
      {"x", "zorb kwix plim", {0, 1}},       // "zorb" is the tail of "xzorb"
      {"x", ", zorb kwix plim", {0, 1}},     // the first token still counts as cut
      {"x", "a zorb kwix plim", {0, 1, 2}},  // only "a" is cut
      {"x", "kwix plim", {0}},
      {"x", "plim", {}},
      {"x", ",  plim", {}},
      {"", ",  plim", {0}},
      {" ", ",  plim", {0}},
      {"\u00E9", "zorb kwix plim", {0, 1}},        // a letter of two bytes before the window
      {"\u00A0", "zorb kwix plim", {0, 1, 2}},     // white space of two bytes
      {"\u00E9", "x, plim", {0}},
      {"x", "zorb kw\u00EDx plim", {0, 1}},        // an accent inside the window
      {"x", "zorb kwi\u0301x plim", {0, 1}},       // an accent written apart
      {"", "Zorb Kwíx PLÍM", {0, 1, 2}},
      {"x", "zorb kwix#plim", {0}},                // '#' reads as "number"
      {"", "#1 zorb kwix plim", {0, 1, 2}},
      {"x", "#1 zorb kwix plim", {0, 1, 2}},       // "number" is the first token there
      {"", "zorb kwix plim (", {0, 1, 2}},
      {"", "zorb kwix plim \u00BF", {0, 1, 2}},    // a sign of two bytes after the label
      {"", "zorb\tkwix\r\nplim", {0, 1, 2}},
      {"", "zorb-kwix_plim", {0, 1, 2}},
      {"", "zorbkwix plim", {0}},
      {"", "zorb kwix plim2", {}},
      {"", "kwix kwix plim", {0, 1}},
  };
  for (const Caso& c : casos) {
    const std::string texto = std::string(c.antes) + ventana(c.cuerpo);
    EXPECT_EQ(aciertos(texto, texto.size(), {&una.tabla(), &dos.tabla(), &tres.tabla()}), c.esperados)
        << "[" << c.antes << "|" << c.cuerpo << "]";
  }
  // Tables of single words and longer phrases in one list, some taking the last token and
  // some not: each table's runs in list order, the shortest first.
  const std::string texto = "x" + ventana("a zorb kwix plim");
  EXPECT_EQ(aciertos(texto, texto.size(), {&kwix.tabla(), &tres.tabla(), &una.tabla(), &dos.tabla(), &una.tabla()}),
            (std::vector<size_t>{2, 4, 3, 1}));
  // The place, not the text's end, closes the window.
  const std::string largo = texto + "ES12 kwix plim 99";
  EXPECT_EQ(aciertos(largo, texto.size(), {&una.tabla(), &dos.tabla(), &tres.tabla()}), (std::vector<size_t>{0, 1, 2}));
  EXPECT_EQ(aciertos(largo, largo.size() - 3, {&una.tabla(), &dos.tabla(), &tres.tabla()}), (std::vector<size_t>{0, 1}));
}

// The same where the label's words carry letters of two bytes: the window's sixty
// characters are counted, not its bytes, and the letters read folded. A mark, a character
// of three bytes or a '#' anywhere among them reads as the window reads it.
TEST(RecorrerFrasesDelTexto, TheLastTokensOfALabelWithAccentsWhereverTheWindowStarts) {
  const auto una = tabla({"plim"});
  const auto dos = tabla({"kwix plim"});
  const auto tres = tabla({"zorb kwix plim"});
  const auto cedula = tabla({"cedula"});
  const auto ventana = [](std::string_view cuerpo) {
    size_t caracteres = 0;
    for (size_t i = 0; i < cuerpo.size(); ++i) {
      const auto b = static_cast<unsigned char>(cuerpo[i]);
      if ((b & 0xC0) == 0x80) continue;
      if (b == 0xCC && i + 1 < cuerpo.size()) continue;  // U+0300-U+033F, uncounted
      ++caracteres;
    }
    return std::string(cuerpo) + std::string(60 - caracteres, ' ');
  };
  struct Caso {
    std::string_view antes, cuerpo;
    std::vector<size_t> esperados;
  } casos[] = {
      {"", "z\u00F3rb kw\u00EDx pl\u00EDm", {0, 1, 2}},
      {"x", "z\u00F3rb kw\u00EDx pl\u00EDm", {0, 1}},            // "zorb" is the tail of "xzorb"
      {"\u00E9", "z\u00F3rb kw\u00EDx pl\u00EDm", {0, 1}},       // after a letter of two bytes
      {"\u00A0", "z\u00F3rb kw\u00EDx pl\u00EDm", {0, 1, 2}},    // after white space of two bytes
      {"\u00E9", ", z\u00F3rb kw\u00EDx pl\u00EDm", {0, 1}},     // the first token still counts as cut
      {"x", "a z\u00F3rb kw\u00EDx pl\u00EDm", {0, 1, 2}},
      {"x", "\u00E9\u00E9\u00E9 z\u00F3rb kw\u00EDx pl\u00EDm", {0, 1, 2}},
      {"x", "\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9\u00E9"
            "\u00E9\u00E9\u00E9\u00E9 z\u00F3rb kw\u00EDx pl\u00EDm",
       {0, 1, 2}},  // more than sixty bytes, fewer characters
      {"x", "kw\u00EDx pl\u00EDm", {0}},
      {"x", "pl\u00EDm", {}},
      {"x", ", pl\u00EDm", {}},
      {"", ", pl\u00EDm", {0}},
      {"", "ZÓRB KWÍX PLÍM", {0, 1, 2}},
      {"", "z\u00F3rb-kw\u00EDx_pl\u00EDm\u00BF", {0, 1, 2}},  // signs of one and two bytes split
      {"", "zorb kwix pl\u00EDm \u20AC", {0, 1, 2}},              // a sign of three bytes after the label
      {"", "zorb kwix pl\u00EDm\u2019", {0, 1, 2}},
      {"", "zo\u0301rb kwix pl\u00EDm", {0, 1, 2}},               // an accent written apart
      {"", "zorb kwix#pl\u00EDm", {0}},
      {"", "zorb kwix pl\u00EDm2", {}},
      {"", "kw\u00EDxpl\u00EDm", {}},
      {"", "z\u00F3rb k\u00DF\u00EDx pl\u00EDm", {0}},          // a letter the fold leaves: another word
  };
  for (const Caso& c : casos) {
    const std::string texto = std::string(c.antes) + ventana(c.cuerpo);
    EXPECT_EQ(aciertos(texto, texto.size(), {&una.tabla(), &dos.tabla(), &tres.tabla()}), c.esperados)
        << "[" << c.antes << "|" << c.cuerpo << "]";
  }
  // A label with an accent before a value, asked at the value.
  const std::string_view texto = "Su c\u00E9dula: 12345678";
  EXPECT_EQ(aciertos(texto, texto.find('1'), {&una.tabla(), &cedula.tabla()}), (std::vector<size_t>{1}));
  EXPECT_EQ(aciertos(texto, texto.size(), {&una.tabla(), &cedula.tabla()}), (std::vector<size_t>{}));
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

// Every ASCII byte read in a window that also holds a letter of two bytes, where plain
// bytes are read eight at a time: letters and digits join the tokens beside them, capitals
// lowered, and any other byte splits them ('#' reads as a word of its own).
TEST(RecorrerFrasesDelTexto, EveryAsciiByteAmongOtherCharacters) {
  const auto t = tabla({"ab zq9"});
  for (int c = 0; c < 128; ++c) {
    const std::string texto = "éXx AB" + std::string(1, static_cast<char>(c)) + "ZQ9  ";
    const bool separa = !std::isalnum(c) && c != '#';
    EXPECT_EQ(al_final(texto, t), separa) << c;
    // The same bytes far enough from the other letter to be read sixteen at a time.
    const std::string largo = "é" + std::string(30, ' ') + "AB" + std::string(1, static_cast<char>(c)) + "ZQ9" +
                              std::string(12, ' ');
    EXPECT_EQ(al_final(largo, t), separa) << c;
  }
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

// In a window that is not all ASCII the plain bytes are read back a run at a time, each
// run ending at another character or at the sixtieth: the label is found exactly when the
// whole of it lies within the sixty characters, wherever the other character falls, and a
// label cut by the window's start, or glued to an apostrophe there, is not.
TEST(RecorrerFrasesDelTexto, RunsOfPlainBytesBesideAnotherCharacterKeepTheCount) {
  const auto t = tabla({"nif"});
  for (size_t a = 0; a <= 64; ++a)
    for (size_t b = 0; b <= 64; ++b) {
      const std::string tras = "NIF" + std::string(a, ' ') + "\u2019" + std::string(b, ' ');
      EXPECT_EQ(al_final(tras, t), a + b + 4 <= 60) << a << " " << b;
      // The apostrophe within the window, or the window starting at the label or inside it.
      const std::string antes = "\u2019" + std::string(a, ' ') + "NiF" + std::string(b, ' ');
      if (a + b + 4 <= 60 || b + 3 >= 60) {
        EXPECT_EQ(al_final(antes, t), b + 3 < 60 || (b + 3 == 60 && a > 0)) << a << " " << b;
      }
    }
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
      // Returns in a short ASCII window: the 48 characters still reach the phrase, and the
      // 49th cuts it.
      {"nif" + repetir(" \r", 15) + std::string(30, ' '), true},
      {"nif" + repetir(" \r", 15) + std::string(31, ' '), false},
      {"x" + repetir("\r", 40) + "nif" + std::string(20, ' '), true},
      // Returns after an accented word: its letter folds, and a word stays whole.
      {"\u00e9 nif" + repetir("\r", 10) + std::string(35, ' '), true},
      {"\u00e9nif" + repetir("\r", 10) + std::string(35, ' '), false},
      {"\u00c9NIF" + repetir("\r", 10) + std::string(35, ' '), false},
      {"n\u0301if", true},
      {"ni\u094Df", true},  // a virama is dropped, but counted
      {"nif" + repetir("\u094D", 46), false},
      {"Straße nif", true},
      {"nifß", true},
      // Long plain runs among other characters: several separators between two words
      // still make one gap, and no gap makes a word of its own.
      {"\u00e9 el tax   ,,  id del cliente", true},
      {"\u00e9 numero    de\t\ttelefono -- ", true},
      {"\u00e9 taxid      ,,,     x", false},
      {"\u00e9" + std::string(20, ' ') + "tax" + std::string(9, '.') + "id", true},
  };
  for (const Caso& c : casos) EXPECT_EQ(frase_de_tabla_antes(c.texto, c.texto.size(), t.tabla()), c.esperado) << c.texto;
  EXPECT_FALSE(frase_de_tabla_antes("NIF 123", 0, t.tabla()));
  EXPECT_TRUE(frase_de_tabla_antes("NIF 123", 3, t.tabla()));
  EXPECT_FALSE(frase_de_tabla_antes("NIF 123", 2, t.tabla()));
}

TEST(FraseDeTablasAntes, EitherTableInOneReadingOfTheWindow) {
  const auto primera = tabla({"nif", "tax id", "ext 3 b"});
  const auto segunda = tabla({"telefone", "numero de telefone", "linha 2"});
  struct Caso {
    std::string texto;
    size_t posicion;
    bool con_las_dos;
    bool solo_la_primera;
  } casos[] = {
      {"NIF", 3, true, true},
      {"Telefone", 8, true, false},
      {"o número de telefone é", 21, true, false},
      {"o número de telefone é", 24, true, false},
      {"Tax-ID e telefone", 17, true, true},
      {"sem nada", 8, false, false},
      {"", 0, false, false},
      {"telefone 123", 0, false, false},
      {"telefone 123", 8, true, false},
      {"telefone 123", 7, false, false},
      {"telefone" + std::string(40, ' '), 48, true, false},
      {"telefone" + std::string(41, ' '), 49, false, false},
      {"nif" + repetir("\r", 80), 83, true, true},  // an ASCII window with returns is read the long way
      {"Telefone\u00A0", 10, true, false},
      {"Telefone\u00A0", 8, true, false},
      {"n\u0301if e telefone", 16, true, true},
      {"n\u0301if e telefone", 5, true, true},
      {"n\u0301if e telefone", 4, false, false},
      // Words of digits end a phrase only of a table that has such last words, and stand
      // inside a phrase of any table.
      {"Linha 2: 555", 7, true, false},
      {"Linha 22", 8, false, false},
      {"Ext 3 B 44", 7, true, true},
      {"Ext 4 B 44", 7, false, false},
  };
  for (const Caso& c : casos) {
    EXPECT_EQ(frase_de_tablas_antes(c.texto, c.posicion, primera.tabla(), &segunda.tabla()), c.con_las_dos) << c.texto;
    EXPECT_EQ(frase_de_tablas_antes(c.texto, c.posicion, primera.tabla(), nullptr), c.solo_la_primera) << c.texto;
    EXPECT_EQ(frase_de_tablas_antes(c.texto, c.posicion, primera.tabla(), &segunda.tabla()),
              frase_de_tabla_antes(c.texto, c.posicion, primera.tabla()) ||
                  frase_de_tabla_antes(c.texto, c.posicion, segunda.tabla()))
        << c.texto;
  }
  EXPECT_DEATH(frase_de_tablas_antes("né", 2, primera.tabla(), &segunda.tabla()), "phrase window");
}

TEST(FraseDeTablaAntes, CarriageReturnsAndAccentsStayWithinTheBuffer) {
  // The most a window can write: a word byte and an uncounted return in turn.
  const auto t = tabla({"a"});
  const std::string texto = repetir("a\u0301\r", 200);
  EXPECT_TRUE(frase_de_tabla_antes(texto, texto.size(), t.tabla()));
  const auto otra = tabla({"b"});
  EXPECT_FALSE(frase_de_tabla_antes(texto, texto.size(), otra.tabla()));
}

// The phrase tables of the built-in catalogue, in member order, with their names.
struct TablasDelCatalogo {
  std::shared_ptr<const CatalogoDeReglas> catalogo = nuevo_catalogo_de_reglas();
  std::vector<const TablaDeFrases*> tablas;
  std::vector<std::string> nombres;
  TablasDelCatalogo() {
    recorrer_miembros(*catalogo, [&](size_t, const char* nombre, const auto& miembro) {
      if constexpr (std::is_same_v<std::decay_t<decltype(miembro)>, TablaDeFrases>) {
        tablas.push_back(&miembro);
        nombres.emplace_back(nombre);
      }
    });
  }
  std::vector<std::string> nombrar(const std::vector<size_t>& indices) const {
    std::vector<std::string> r;
    for (size_t i : indices) r.push_back(nombres[i]);
    return r;
  }
};

// Label windows as the rules meet them, against every phrase table of the catalogue at
// once: every hit of the walk in its order (a table appears again when a shorter run or a
// later drop matches it too), and the tables the 48-character search finds.
TEST(VentanasDeFrases, EveryTableOfTheCatalogueAtTheEndOfLabelWindows) {
  const TablasDelCatalogo c;
  struct Caso {
    std::string texto;
    std::vector<std::string> recorrido;
    std::vector<std::string> antes;
  } casos[] = {
      {"Datos de la sociedad, domicilio social y CIF: ", {"frases_de_cif"}, {"frases_de_cif"}},
      {"Datos de la sociedad y el CIF de la empresa es el ",
       {"rotulos_de_telefono", "frases_de_cif"},
       {"frases_de_cif", "rotulos_de_telefono"}},
      {"el contrato de arrendamiento firmado el pasado mes de ", {}, {}},
      {"Pedido #12, factura #34, referencia del cliente # ",
       {"frases_generales_de_identificador_gb"},
       {"rotulos_de_titular_italiano", "frases_de_codigo_b", "frases_de_referencia_a", "frases_de_expediente_es", "frases_de_referencia", "frases_de_numero_es", "frases_de_numero_pt", "frases_de_numero_it", "frases_de_referencia_es", "palabras_de_referencia", "frases_de_numero_de_documento_pt"}},
      {"Teléfono móvil: ",
       {"frases_de_telefono", "rotulos_de_telefono", "frases_de_telefono", "frases_de_telefono", "rotulos_de_telefono"},
       {"frases_de_telefono", "rotulos_de_telefono"}},
      {"Your social security number is ",
       {"frases_generales_de_identificador_gb", "frases_de_ssn", "frases_de_seguridad_social"},
       {"frases_de_ssn", "frases_generales_de_identificador_gb", "calificativos_de_etiqueta", "frases_de_seguridad_social"}},
      {"Número de cuenta del titular: ",
       {"frases_de_numero_es", "frases_de_cuenta", "frases_de_numero_es", "frases_de_cuenta", "frases_de_numero_es"},
       {"frases_de_identificador_b", "rotulos_de_particella_catastral", "frases_de_cuenta", "frases_de_numero_es"}},
      {"Tax ID # ",
       {"frases_generales_de_identificador_gb", "frases_generales_de_identificador_gb", "frases_de_numero_generico_eeuu",
        "rotulos_de_numero_generico", "frases_de_numero_generico_irlanda", "frases_de_numero_en", "frases_de_numero_au",
        "frases_de_numero_gb", "frases_de_numero_fiscal_eeuu"},
       {"frases_de_numero_fiscal_eeuu", "frases_generales_de_identificador_gb", "frases_de_identificador_de_en_otros_idiomas",
        "frases_de_numero_generico_eeuu", "frases_de_numero_es", "frases_de_numero_en", "frases_de_numero_pt",
        "frases_de_numero_fr", "frases_de_numero_it", "frases_de_numero_de"}},
      {"NIF del titular es el ",
       {"frases_de_numero_es", "frases_de_nif_con_puntos", "frases_de_iva_portugues", "frases_de_identificador_de_en_otros_idiomas", "frases_de_cif", "frases_de_nif_pt"},
       {"frases_de_nif_con_puntos", "frases_de_iva_portugues", "frases_de_identificador_de_en_otros_idiomas", "frases_de_numero_es", "frases_de_cif", "frases_de_nif_pt"}},
      {"DNI, por favor: ", {"frases_de_documento"}, {"frases_de_documento"}},
      {"numéro de sécurité sociale : ", {"frases_del_numero_social"},
       {"frases_de_identificador_b", "rotulos_de_particella_catastral", "frases_del_numero_social"}},
      {std::string(60, 'x') + "telefono ", {}, {}},
      {"CIF" + repetir("\r\n", 24) + " ", {"frases_de_cif"}, {"frases_de_cif"}},
      {"N\u0301IF ",
       {"frases_de_nif_con_puntos", "frases_de_iva_portugues", "frases_de_identificador_de_en_otros_idiomas", "frases_de_cif", "frases_de_nif_pt"},
       {"frases_de_nif_con_puntos", "frases_de_iva_portugues", "frases_de_identificador_de_en_otros_idiomas", "frases_de_cif", "frases_de_nif_pt"}},
      {"Employer Identification Number (EIN) ",
       {"frases_de_ein", "frases_generales_de_identificador_gb", "frases_generales_de_identificador_gb",
        "frases_de_numero_generico_eeuu", "frases_de_numero_generico_irlanda", "frases_de_numero_en", "frases_de_numero_au",
        "frases_de_numero_gb", "frases_de_ein"},
       {"frases_de_ein", "frases_generales_de_identificador_gb", "frases_de_numero_generico_eeuu",
        "frases_de_numero_generico_irlanda", "frases_de_numero_en", "frases_de_numero_au", "frases_de_numero_gb"}},
      {"Driver's licence no ",
       {"frases_de_identificador_b", "frases_generales_de_identificador_gb", "frases_de_permiso_de_conducir_au", "frases_permiso_gb", "frases_de_numero_lf", "frases_de_permiso_de_conducir_irlanda", "palabras_con_numero", "frases_de_permiso_de_conducir_au", "frases_permiso_gb", "nombres_de_etiqueta"},
       {"frases_de_identificador_b", "codigos_de_tribunal", "frases_de_permiso_de_conducir_au", "frases_generales_de_identificador_gb", "frases_permiso_gb", "tabla_de_siglas", "nombres_de_etiqueta", "calificativos_de_etiqueta", "frases_de_numero_lf", "frases_de_permiso_de_conducir_irlanda", "palabras_con_numero"}},
  };
  for (const Caso& caso : casos) {
    // Twice: the second walk at the same place must answer as the first.
    for (int vez = 0; vez < 2; ++vez) {
      std::vector<size_t> vistas;
      recorrer_frases_del_texto(caso.texto, caso.texto.size(), c.tablas, vistas, anotar);
      EXPECT_EQ(c.nombrar(vistas), caso.recorrido) << caso.texto;
      std::vector<std::string> antes;
      for (size_t t = 0; t < c.tablas.size(); ++t)
        if (frase_de_tabla_antes(caso.texto, caso.texto.size(), *c.tablas[t])) antes.push_back(c.nombres[t]);
      EXPECT_EQ(antes, caso.antes) << caso.texto;
    }
  }
}

// The walks keep, for the process, which last-word filter each built-in table has, the
// first time any thread asks: walks from several threads at once, each over every table of
// the catalogue at every place of some label windows, answer as one thread does.
TEST(VentanasDeFrases, WalksFromSeveralThreadsAtOnceAnswerAsOneThreadDoes) {
  const TablasDelCatalogo c;
  const std::string textos[] = {
      "Datos de la sociedad y el CIF de la empresa es el ", "Teléfono móvil: ", "NIF del titular es el ",
      "Passport number: the following ", "Su c\u00E9dula de identidad: ", "IBAN ", "Springfield IL ",
  };
  const auto todo = [&] {
    std::vector<size_t> vistas;
    for (const std::string& texto : textos)
      for (size_t p = 0; p <= texto.size(); ++p) {
        if (p < texto.size() && (static_cast<unsigned char>(texto[p]) & 0xC0) == 0x80) continue;
        recorrer_frases_del_texto(texto, p, c.tablas, vistas, anotar);
        vistas.push_back(SIZE_MAX);  // between places
      }
    return vistas;
  };
  std::vector<std::vector<size_t>> de_cada_hilo(4);
  std::vector<std::thread> hilos;
  for (std::vector<size_t>& r : de_cada_hilo) hilos.emplace_back([&r, &todo] { r = todo(); });
  for (std::thread& h : hilos) h.join();
  const std::vector<size_t> de_uno = todo();
  EXPECT_GT(std::count(de_uno.begin(), de_uno.end(), SIZE_MAX), 0);
  EXPECT_NE(std::count(de_uno.begin(), de_uno.end(), SIZE_MAX), static_cast<std::ptrdiff_t>(de_uno.size()));
  for (const std::vector<size_t>& r : de_cada_hilo) EXPECT_EQ(r, de_uno);
}

// Every filtered built-in table of the catalogue finds its last-word filter by its
// fingerprints, and the filter holds the bit of a last word the walk finds; a table built
// at run time has none, and the walk still finds its phrases.
TEST(RecorrerFrasesDelTexto, BuiltInTablesFindTheirLastWordFilter) {
  const TablasDelCatalogo c;
  size_t con_filtro = 0;
  for (const TablaDeFrases* t : c.tablas) {
    const bool filtrada = t->largos != ~uint64_t{0} && t->huellas.cuantos > 0;
    EXPECT_EQ(datos::filtro_de_ultimas_palabras(t->huellas.datos) != nullptr, filtrada);
    con_filtro += filtrada;
  }
  EXPECT_GT(con_filtro, 100u);
  const uint64_t* cif = datos::filtro_de_ultimas_palabras(datos::frases_de_cif.huellas.datos);
  ASSERT_NE(cif, nullptr);
  EXPECT_TRUE(ultima_palabra_en_filtro(cif, bit_de_ultima_palabra("cif")));
  EXPECT_EQ(datos::filtro_de_ultimas_palabras(nullptr), nullptr);

  const std::string_view frases[] = {"numero de socio"};
  auto r = construir_tabla_de_frases(frases, 9);
  ASSERT_TRUE(std::holds_alternative<TablaDeFrasesConstruida>(r));
  const TablaDeFrases& propia = std::get<TablaDeFrasesConstruida>(r).tabla();
  EXPECT_EQ(datos::filtro_de_ultimas_palabras(propia.huellas.datos), nullptr);
  const TablaDeFrases* tablas[] = {&propia};
  std::optional<size_t> primera;
  const std::string_view texto = "Numero de socio: 4411";
  recorrer_frases_del_texto(texto, texto.find('4'), tablas, primera, recordar_primera_tabla);
  EXPECT_EQ(primera, 0u);
}

// What a probe reads of a built-in table beside its word filters, the state after its seed
// and its buckets of one to three words, is what it would work out of the table itself, for
// every table of the catalogue that has filters (a member that borrows a built-in table's
// fingerprints borrows its seed and buckets too).
TEST(RecorrerFrasesDelTexto, ATablesProbeReadBesideItsFiltersIsTheOneWorkedOut) {
  const TablasDelCatalogo c;
  size_t leidas = 0;
  for (const TablaDeFrases* t : c.tablas) {
    const uint64_t* filtros = datos::filtro_de_ultimas_palabras(t->huellas.datos);
    if (filtros == nullptr) continue;
    ++leidas;
    const SondaDeFrases leida = preparar_sonda(*t, filtros), hecha = preparar_sonda(*t);
    EXPECT_EQ(leida.inicio, hecha.inicio);
    for (size_t k = 0; k < 3; ++k) EXPECT_EQ(leida.cubetas[k], hecha.cubetas[k]) << k;
  }
  EXPECT_GT(leidas, 100u);
  const std::uint8_t conteos[] = {1, 3, 4};
  EXPECT_EQ(cubetas_cortas(conteos), 0x01FF00u);
  EXPECT_EQ(cubetas_cortas({}), 0xFFFFFFu);
}

// A run of two or three tokens is fingerprinted only where its token before the last is such
// a word of some phrase of the table: the runs whose token there is one are found, by the
// walk from the last tokens (ASCII or accented) and by the walk over the whole window after
// a filler is dropped, and the shorter runs stay found where the longer are skipped.
TEST(RecorrerFrasesDelTexto, LongerRunsNeedAWordBeforeTheLastOfSomePhrase) {
  const uint64_t* cif = datos::filtro_de_ultimas_palabras(datos::frases_de_cif.huellas.datos);
  ASSERT_NE(cif, nullptr);
  const uint64_t* antes = filtro_de_penultimas(cif);
  for (std::string_view w : {"con", "la", "identificacion", "i"})
    EXPECT_TRUE(ultima_palabra_en_filtro(antes, bit_de_ultima_palabra(w))) << w;
  EXPECT_EQ(filtro_de_penultimas(nullptr), nullptr);
  struct Caso {
    std::string_view texto;
    size_t hallazgos;
  } casos[] = {
      {"Con CIF: B1", 2},                     // "cif" and "con cif"
      {"Sin CIF: B1", 1},                     // "sin" is no word before a last
      {"C.I.F. B1", 1},                       // three tokens
      {"Su identificaci\xC3\xB3n fiscal B1", 1},  // read back character by character
      {"Su codigo fiscal B1", 0},             // "fiscal" ends a phrase, but not after "codigo"
      {"CIF B1", 1},                          // one token, at the text's start
      {"Con CIF no. B1", 2},                  // after the filler "no"
      {"Sin CIF no. B1", 1},
  };
  for (const Caso& c : casos) {
    const size_t p = c.texto.rfind("B1");
    EXPECT_EQ(aciertos(c.texto, p, {&datos::frases_de_cif}), std::vector<size_t>(c.hallazgos, 0)) << c.texto;
  }
}

// The walk over a run's text answers as the walk over the bare text wherever it is asked,
// the first time at a place and every time after, when the run's memory gives back the
// drops worked out there: at the end of each label window, then at every character
// boundary of the window in turn, then at the end again.
TEST(VentanasDeFrases, AWalkThroughARunAnswersAsTheBareWalkEveryTimeAtEveryPlace) {
  const TablasDelCatalogo c;
  static const Perfil perfil = perfil_por_defecto();
  struct Caso {
    std::string texto;
    std::vector<std::string> recorrido;
  } casos[] = {
      {"Datos de la sociedad y el CIF de la empresa es el ", {"rotulos_de_telefono", "frases_de_cif"}},
      {"el contrato de arrendamiento firmado el pasado mes de ", {}},
      {"Teléfono móvil: ",
       {"frases_de_telefono", "rotulos_de_telefono", "frases_de_telefono", "frases_de_telefono", "rotulos_de_telefono"}},
      {"NIF del titular es el ",
       {"frases_de_numero_es", "frases_de_nif_con_puntos", "frases_de_iva_portugues", "frases_de_identificador_de_en_otros_idiomas", "frases_de_cif", "frases_de_nif_pt"}},
      {"Pedido #12, factura #34, referencia del cliente # ", {"frases_generales_de_identificador_gb"}},
      {"N\u0301IF ", {"frases_de_nif_con_puntos", "frases_de_iva_portugues", "frases_de_identificador_de_en_otros_idiomas", "frases_de_cif", "frases_de_nif_pt"}},
  };
  const auto en_la_pasada = [&](const PasadaDeLasReglas& pasada, size_t posicion) {
    std::vector<size_t> vistas;
    recorrer_frases_del_texto(pasada, posicion, c.tablas, vistas, anotar);
    return vistas;
  };
  for (const Caso& caso : casos) {
    const PasadaDeLasReglas pasada(caso.texto, 0, perfil, *perfil.catalogo, false, {}, false, apagadas_de_serie());
    const size_t fin = caso.texto.size();
    EXPECT_EQ(c.nombrar(en_la_pasada(pasada, fin)), caso.recorrido) << caso.texto;
    for (size_t p = 0; p <= fin; ++p) {
      if (p < fin && (static_cast<unsigned char>(caso.texto[p]) & 0xC0) == 0x80) continue;
      std::vector<size_t> sueltas;
      recorrer_frases_del_texto(caso.texto, p, c.tablas, sueltas, anotar);
      EXPECT_EQ(en_la_pasada(pasada, p), sueltas) << caso.texto << " @" << p;
      EXPECT_EQ(en_la_pasada(pasada, p), sueltas) << caso.texto << " @" << p << ", again";
    }
    EXPECT_EQ(c.nombrar(en_la_pasada(pasada, fin)), caso.recorrido) << caso.texto << ", again";
    // The yes-or-no form through the run: the first table of the walk, or none.
    std::optional<size_t> primera;
    recorrer_frases_del_texto(pasada, fin, c.tablas, primera, recordar_primera_tabla);
    EXPECT_EQ(primera.has_value(), !caso.recorrido.empty()) << caso.texto;
    EXPECT_EQ(hay_frase_antes(pasada, fin, c.tablas), !caso.recorrido.empty()) << caso.texto;
  }
}

// A walk over a list's index finds what the walk over the list finds, hit for hit and in
// order, at every place: lists of the catalogue's tables in 64s with tables built at run
// time among them (no last-word filter), more tables taking a token than a walk keeps
// aside, a label at the text's end, an empty text, accents and a token longer than 63 bytes.
TEST(VentanasDeFrases, AWalkOverAListsIndexAnswersAsOverTheList) {
  const TablasDelCatalogo c;
  static const Perfil perfil = perfil_por_defecto();
  const auto ref = tabla({"ref", "numero de ref"});
  const auto larga = tabla({repetir("x", 70), "tel"});
  std::vector<std::vector<const TablaDeFrases*>> listas;
  for (size_t desde = 0; desde < c.tablas.size(); desde += 62) {
    std::vector<const TablaDeFrases*> l(c.tablas.begin() + static_cast<std::ptrdiff_t>(desde),
                                        c.tablas.begin() + static_cast<std::ptrdiff_t>(std::min(desde + 62, c.tablas.size())));
    l.insert(l.begin() + static_cast<std::ptrdiff_t>(l.size() / 2), &ref.tabla());
    l.push_back(&larga.tabla());
    listas.push_back(std::move(l));
  }
  listas.push_back(std::vector<const TablaDeFrases*>(9, &ref.tabla()));
  listas.push_back({});
  const std::string textos[] = {
      "",
      "Entrega en Calle Mayor 1, Madrid. Ref AB-10001\nNIF del titular es el ",
      "Teléfono móvil: 600 000 000, número de ref ",
      "N\u0301IF # " + repetir("X", 70) + " tel",
      "el contrato de arrendamiento firmado el pasado mes de ref",
  };
  for (const auto& lista : listas) {
    const TablasPorUltima indice(lista);
    EXPECT_EQ(indice.tablas().data(), lista.data());
    for (const std::string& texto : textos) {
      const PasadaDeLasReglas sobre_la_lista(texto, 0, perfil, *perfil.catalogo, false, {}, false, apagadas_de_serie());
      const PasadaDeLasReglas sobre_el_indice(texto, 0, perfil, *perfil.catalogo, false, {}, false, apagadas_de_serie());
      for (size_t p = 0; p <= texto.size(); ++p) {
        if (p < texto.size() && (static_cast<unsigned char>(texto[p]) & 0xC0) == 0x80) continue;
        std::vector<size_t> esperadas, vistas;
        recorrer_frases_del_texto(sobre_la_lista, p, lista, esperadas, anotar);
        recorrer_frases_del_texto(sobre_el_indice, p, indice, vistas, anotar);
        EXPECT_EQ(vistas, esperadas) << texto << " @" << p;
      }
    }
  }
  // The index's own answers at its edges: a byte no last word opens with, a length of 63
  // bytes or more, and a table without a filter of its own.
  const TablaDeFrases* const dos[] = {&ref.tabla(), &larga.tabla()};
  const TablasPorUltima indice(dos);
  EXPECT_EQ(indice.por_inicial_y_largo('r', 3), 1u);
  EXPECT_EQ(indice.por_inicial_y_largo('t', 3), 2u);
  EXPECT_EQ(indice.por_inicial_y_largo('x', 70), 2u);
  EXPECT_EQ(indice.por_inicial_y_largo('x', 63), 2u);
  EXPECT_EQ(indice.por_inicial_y_largo('x', 62), 0u);
  EXPECT_EQ(indice.por_inicial_y_largo('r', 4), 0u);
  EXPECT_EQ(indice.por_inicial_y_largo(0xC3, 3), 0u);
  EXPECT_EQ(indice.filtro(0), nullptr);
  // Which tables have phrases of one, two and three words: runs of a length that no table
  // taking the token has are never tried.
  EXPECT_EQ(indice.con_palabras(1), 3u);
  EXPECT_EQ(indice.con_palabras(2), 0u);
  EXPECT_EQ(indice.con_palabras(3), 1u);
}

// A buffer rewritten in place between two calls at the same offset gets the reading of its
// new bytes, and a walk started from a callback leaves the outer walk's reading alone.
// A walk whose tables take no last token may learn from the lists alone that a place drops
// nothing, and keeps it in the run's memory; the walks after it at that place, with tables
// that do take it, still find what the bare walk finds after the drops.
TEST(VentanasDeFrases, APlaceFirstAskedWithTablesThatTakeNothing) {
  const TablasDelCatalogo c;
  static const Perfil perfil = perfil_por_defecto();
  const auto ninguna = tabla({"qqqqqqqqqqqqqqqqqqqqqqq"});
  const TablaDeFrases* que_no_toman[] = {&ninguna.tabla()};
  const std::string textos[] = {
      "NIF del titular es el ",
      "Datos de la sociedad y el CIF de la empresa es el ",
      "el contrato de arrendamiento firmado el pasado mes de ",
      "Teléfono móvil: ",
  };
  for (const std::string& texto : textos) {
    const PasadaDeLasReglas pasada(texto, 0, perfil, *perfil.catalogo, false, {}, false, apagadas_de_serie());
    for (size_t p = 0; p <= texto.size(); ++p) {
      if (p < texto.size() && (static_cast<unsigned char>(texto[p]) & 0xC0) == 0x80) continue;
      std::vector<size_t> nada;
      recorrer_frases_del_texto(pasada, p, que_no_toman, nada, anotar);
      EXPECT_TRUE(nada.empty()) << texto << " @" << p;
      std::vector<size_t> sueltas, en_la_pasada;
      recorrer_frases_del_texto(texto, p, c.tablas, sueltas, anotar);
      recorrer_frases_del_texto(pasada, p, c.tablas, en_la_pasada, anotar);
      EXPECT_EQ(en_la_pasada, sueltas) << texto << " @" << p;
    }
  }
}

// Once a run's memory keeps the drops at a place, a later walk there goes past them from
// the tokens before them; it finds what the bare walk finds, the drops' tokens cut by the
// window's start or not, after fillers and a dictionary word, over plain and other text.
TEST(VentanasDeFrases, AfterTheDropsARunFindsWhatTheBareWalkFinds) {
  static const Perfil perfil = perfil_por_defecto();
  const auto una = tabla({"plim"});
  const auto dos = tabla({"kwix plim"});
  const auto zorb = tabla({"zorb"});
  const TablaDeFrases* tablas[] = {&una.tabla(), &dos.tabla(), &zorb.tabla()};
  const auto ventana = [](std::string_view antes, std::string_view cuerpo) {
    return std::string(antes) + std::string(cuerpo) + std::string(60 - cuerpo.size(), ' ');
  };
  struct Caso {
    std::string texto;
    std::vector<size_t> al_final;
  } casos[] = {
      {"zorb kwix plim el ", {0, 1}},
      {"plim es el ", {0}},
      {"plim es el de ", {}},  // a third filler stays
      {"kwix plim titular ", {0, 1}},
      {"zorb del titular es el ", {2}},
      {ventana("x", "plim el"), {}},  // the token before the filler is cut by the window's start
      {ventana("", "plim el"), {0}},
      {ventana(" ", "plim el"), {0}},
      {ventana("x", ", plim el"), {}},
      {ventana("x", "a plim el"), {0}},
      {ventana("x", "plim"), {}},
      {"pl\u00EDm es el ", {0}},
      {"zorb#plim el ", {0}},
      {"zorb kwix plim, \u00E9l el ", {0, 1}},  // "él" reads as the filler "el"
  };
  for (const Caso& caso : casos) {
    const std::string& texto = caso.texto;
    const PasadaDeLasReglas pasada(texto, 0, perfil, *perfil.catalogo, false, {}, false, apagadas_de_serie());
    const auto en_la_pasada = [&](size_t posicion) {
      std::vector<size_t> vistas;
      recorrer_frases_del_texto(pasada, posicion, tablas, vistas, anotar);
      return vistas;
    };
    EXPECT_EQ(en_la_pasada(texto.size()), caso.al_final) << texto;
    EXPECT_EQ(en_la_pasada(texto.size()), caso.al_final) << texto << ", again";
    for (size_t p = 0; p <= texto.size(); ++p) {
      if (p < texto.size() && (static_cast<unsigned char>(texto[p]) & 0xC0) == 0x80) continue;
      std::vector<size_t> sueltas;
      recorrer_frases_del_texto(texto, p, tablas, sueltas, anotar);
      EXPECT_EQ(en_la_pasada(p), sueltas) << texto << " @" << p;
      EXPECT_EQ(en_la_pasada(p), sueltas) << texto << " @" << p << ", again";
    }
  }
}

// The tokens a walk read back before a label are kept in the run's memory for the place;
// the next walk there, with other tables whose phrases run over them, reads them from it and
// finds what the bare walk finds: one to three tokens, apart by any separators, the first of
// them cut by the window's start or not, far apart in the window, and a number last, which
// no walk keeps.
TEST(VentanasDeFrases, TheTokensBeforeALabelServeTheNextWalkThereWithOtherTables) {
  static const Perfil perfil = perfil_por_defecto();
  const auto una = tabla({"plim", "42"});
  const auto dos = tabla({"kwix plim", "zorb kwix plim", "kwix 42"});
  const auto tres = tabla({"zorb kwix", "a zorb kwix plim"});
  const TablaDeFrases* primeras[] = {&una.tabla()};
  const TablaDeFrases* otras[] = {&dos.tabla(), &tres.tabla(), &una.tabla()};
  const auto ventana = [](std::string_view antes, std::string_view cuerpo) {
    return std::string(antes) + std::string(cuerpo) + std::string(60 - cuerpo.size(), ' ');
  };
  const std::string textos[] = {
      "zorb kwix plim ",  "zorb,  kwix. plim: ",     "a zorb kwix plim ",        "kwix plim ",
      "plim ",            "kwix 42 ",                ventana("x", "kwix plim"),  ventana("", "kwix plim"),
      ventana(" ", "zorb kwix plim"), ventana("xy", "zorb kwix plim"), ventana("", "zorb\tkwix\nplim"),
      "zorb" + std::string(40, ' ') + "kwix plim ", "kwix" + std::string(50, '.') + "plim ",
  };
  for (const std::string& texto : textos) {
    const PasadaDeLasReglas pasada(texto, 0, perfil, *perfil.catalogo, false, {}, false, apagadas_de_serie());
    for (size_t p = 0; p <= texto.size(); ++p) {
      std::vector<size_t> antes, sueltas, en_la_pasada, otra_vez;
      recorrer_frases_del_texto(texto, p, primeras, sueltas, anotar);
      recorrer_frases_del_texto(pasada, p, primeras, antes, anotar);
      EXPECT_EQ(antes, sueltas) << texto << " @" << p;
      sueltas.clear();
      recorrer_frases_del_texto(texto, p, otras, sueltas, anotar);
      recorrer_frases_del_texto(pasada, p, otras, en_la_pasada, anotar);
      recorrer_frases_del_texto(pasada, p, otras, otra_vez, anotar);
      EXPECT_EQ(en_la_pasada, sueltas) << texto << " @" << p;
      EXPECT_EQ(otra_vez, sueltas) << texto << " @" << p << ", again";
    }
  }
}

TEST(VentanasDeFrases, ABufferChangedInPlaceAndAWalkInsideACallback) {
  const auto nif = tabla({"nif"});
  const auto el = tabla({"el"});
  const TablaDeFrases* lista[] = {&nif.tabla(), &el.tabla()};
  std::string texto = "su NIF es el ";
  std::vector<size_t> vistas;
  recorrer_frases_del_texto(texto, texto.size(), lista, vistas, anotar);
  EXPECT_EQ(vistas, (std::vector<size_t>{1, 0}));
  EXPECT_TRUE(frase_de_tabla_antes(texto, texto.size(), nif.tabla()));
  texto.replace(3, 3, "DNI");
  vistas.clear();
  recorrer_frases_del_texto(texto, texto.size(), lista, vistas, anotar);
  EXPECT_EQ(vistas, (std::vector<size_t>{1}));
  EXPECT_FALSE(frase_de_tabla_antes(texto, texto.size(), nif.tabla()));

  // The inner window ends 8 bytes further on, with tokens of its own.
  struct Anidado {
    std::span<const TablaDeFrases* const> lista;
    std::string_view otro;
    std::vector<size_t> vistas;
    std::vector<size_t> dentro;
  } anidado{lista, "nada, nada, nada, el ", {}, {}};
  texto = "su NIF es el ";
  ASSERT_EQ(anidado.otro.size(), texto.size() + 8);
  recorrer_frases_del_texto(texto, texto.size(), lista, anidado, +[](Anidado& a, size_t t) {
    a.vistas.push_back(t);
    recorrer_frases_del_texto(a.otro, a.otro.size(), a.lista, a.dentro, anotar);
    return false;
  });
  EXPECT_EQ(anidado.vistas, (std::vector<size_t>{1, 0}));
  EXPECT_EQ(anidado.dentro, (std::vector<size_t>{1, 1}));
}

// Reads the storage byte by byte, past AddressSanitizer: its globals sit between poisoned
// guard zones that no program reads, and this scan reads all of them on purpose. The reads are
// volatile so that the loop is not turned back into a call the sanitizer checks.
__attribute__((no_sanitize("address"))) bool contiene_marca(const void* desde, size_t largo,
                                                            std::string_view marca) {
  const auto* p = static_cast<const volatile unsigned char*>(desde);
  if (marca.empty() || largo < marca.size()) return false;
  for (size_t i = 0; i + marca.size() <= largo; ++i) {
    size_t k = 0;
    while (k < marca.size() && p[i + k] == static_cast<unsigned char>(marca[k])) ++k;
    if (k == marca.size()) return true;
  }
  return false;
}

// Whether `marca` lies anywhere in the static storage of the module that holds `funcion`
// (its writable segments) or in this thread's block of that module's thread storage.
bool en_la_memoria_del_modulo(const void* funcion, std::string_view marca) {
  Dl_info info;
  link_map* mapa = nullptr;
  if (dladdr1(funcion, &info, reinterpret_cast<void**>(&mapa), RTLD_DL_LINKMAP) == 0 || mapa == nullptr) {
    ADD_FAILURE() << "no module holds the walk";
    return false;
  }
  struct Busqueda {
    const link_map* mapa;
    std::string_view marca;
    size_t por_hilo = 0;
    bool modulo_visto = false;
    bool hallada = false;
  } b{mapa, marca};
  dl_iterate_phdr(
      [](dl_phdr_info* m, size_t, void* p) {
        auto& b = *static_cast<Busqueda*>(p);
        if (m->dlpi_addr != b.mapa->l_addr || std::strcmp(m->dlpi_name, b.mapa->l_name) != 0) return 0;
        b.modulo_visto = true;
        for (size_t k = 0; k < m->dlpi_phnum; ++k) {
          const ElfW(Phdr)& s = m->dlpi_phdr[k];
          if (s.p_type == PT_TLS) b.por_hilo = s.p_memsz;
          if (s.p_type == PT_LOAD && (s.p_flags & PF_W) &&
              contiene_marca(reinterpret_cast<const void*>(m->dlpi_addr + s.p_vaddr), s.p_memsz, b.marca))
            b.hallada = true;
        }
        return 1;
      },
      &b);
  EXPECT_TRUE(b.modulo_visto);
  void* bloque = nullptr;
  if (b.por_hilo > 0 && dlinfo(mapa, RTLD_DI_TLS_DATA, &bloque) == 0 && bloque != nullptr &&
      contiene_marca(bloque, b.por_hilo, marca))
    b.hallada = true;
  return b.hallada;
}

// Once a walk returns, neither the text it read nor its reading stays in the engine's
// static or per-thread storage; the word is made at run time, so no constant holds it.
TEST(VentanasDeFrases, NoCopyOfTheWindowOutlivesTheWalk) {
  const std::string palabra = std::string("qzxvkw") + "jqyzpx";
  const auto nif = tabla({"nif"});
  const TablaDeFrases* lista[] = {&nif.tabla()};
  const std::string textos[] = {palabra + " NIF ", "Pedido #12 " + palabra + " NIF: ", "n\xc2\xba " + palabra + " NIF ",
                                "\r\n" + palabra + "\r NIF "};
  const void* modulo = reinterpret_cast<const void*>(&frase_de_tabla_antes);
  ASSERT_FALSE(en_la_memoria_del_modulo(modulo, palabra));
  for (const std::string& texto : textos) {
    for (int vez = 0; vez < 2; ++vez) {
      std::optional<size_t> primera;
      recorrer_frases_del_texto(texto, texto.size(), lista, primera, recordar_primera_tabla);
      EXPECT_EQ(primera, std::optional<size_t>(0)) << texto;
      EXPECT_TRUE(frase_de_tabla_antes(texto, texto.size(), nif.tabla())) << texto;
    }
    EXPECT_FALSE(en_la_memoria_del_modulo(modulo, palabra)) << texto;
  }
}

}  // namespace

namespace {

// The window's start read from its contract, one character at a time: the start of the
// cuantos-th counted character before `posicion`, or 0.
size_t inicio_contado_a_mano(std::string_view texto, size_t posicion, size_t cuantos, bool sin_retornos) {
  std::vector<size_t> inicios;  // starts of the counted characters before `posicion`, in text order
  for (size_t i = 0; i < posicion;) {
    const auto b = static_cast<unsigned char>(texto[i]);
    const size_t largo = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    const bool acento_suelto = (b == 0xCC) || (b == 0xCD && static_cast<unsigned char>(texto[i + 1]) <= 0xAF);
    if (!acento_suelto && !(sin_retornos && b == '\r')) inicios.push_back(i);
    i += largo;
  }
  return cuantos <= inicios.size() ? inicios[inicios.size() - cuantos] : 0;
}

}  // namespace

// The count back may take sixteen or eight plain bytes at once, or count a block of sixteen
// mixed bytes whole; wherever an accent written apart, a carriage return, a letter
// of two or four bytes or the text's start falls among those bytes, the start must be the one
// the characters give.
TEST(InicioDeLaVentana, CuentaLoMismoQueCaracterACaracter) {
  constexpr std::string_view kPiezas[] = {"a", "B", " ", "7", "\r", "\n", "\xC3\xA9", "e\xCC\x81", "\xCD\xB0",
                                          "\xF0\x9F\x98\x80", "#", "ab cd ef", "\xE2\x80\x99"};
  uint64_t estado = 0x9E3779B97F4A7C15ULL;
  const auto azar = [&estado] {
    estado ^= estado << 13;
    estado ^= estado >> 7;
    estado ^= estado << 17;
    return estado;
  };
  for (int vuelta = 0; vuelta < 300; ++vuelta) {
    std::string texto;
    const size_t piezas = 1 + azar() % 40;
    for (size_t k = 0; k < piezas; ++k) {
      // Mostly plain runs, so that the eight-byte steps are taken and then broken.
      texto += azar() % 3 ? std::string(1 + azar() % 12, static_cast<char>('a' + azar() % 26))
                          : std::string(kPiezas[azar() % std::size(kPiezas)]);
    }
    for (size_t posicion = 0; posicion <= texto.size(); ++posicion) {
      // Only character starts are asked about, as the callers do.
      if (posicion < texto.size() && (static_cast<unsigned char>(texto[posicion]) & 0xC0) == 0x80) continue;
      for (const size_t cuantos : {size_t{1}, size_t{7}, size_t{8}, size_t{9}, size_t{16}, size_t{17}, size_t{48},
                                   size_t{64}, size_t{65}, size_t{200}})
        for (const bool sin_retornos : {false, true})
          ASSERT_EQ(inicio_de_la_ventana(texto, posicion, cuantos, sin_retornos),
                    inicio_contado_a_mano(texto, posicion, cuantos, sin_retornos))
              << "vuelta " << vuelta << " posicion " << posicion << " cuantos " << cuantos << " " << sin_retornos;
    }
  }
}

}  // namespace motor
