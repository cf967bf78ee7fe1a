#include "motor/reglas/paises/antes_sin_letras.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"

namespace motor {
namespace {

// Whether the 64 bytes before `posicion` (all of them when fewer) hold an ASCII letter, a
// byte past ASCII or a carriage return, read byte by byte.
bool con_letra_antes(const std::string& texto, size_t posicion) {
  for (size_t q = posicion >= 64 ? posicion - 64 : 0; q < posicion; ++q) {
    const auto b = static_cast<unsigned char>(texto[q]);
    if (b >= 0x80 || b == '\r' || ((b | 0x20u) >= 'a' && (b | 0x20u) <= 'z')) return true;
  }
  return false;
}

std::string repetir(const std::string& trozo, size_t veces) {
  std::string r;
  for (size_t k = 0; k < veces; ++k) r += trozo;
  return r;
}

// Asked word after word, asked of every other word and asked of each word alone, the record
// gives the same answers; it never says yes where a letter, a byte past ASCII or a carriage
// return stands in the 64 bytes; and it says yes at the words that only such bytes precede
// from the text's start or over 64 bytes of a run of digit groups, counted from the word
// after the last one that holds or is followed by a letter or a byte past ASCII.
TEST(AntesSinLetras, NeverYesBesideALetterAndYesInARunOfDigitGroups) {
  struct Caso {
    std::string texto;
    std::vector<std::pair<size_t, size_t>> si;  // the words answered yes, [first, last)
  };
  const Caso casos[] = {
      {"cuenta 2100 0418 45 0200051332", {{0, 1}}},
      {"1 2 3 4", {{0, 4}}},
      {"Ref " + repetir("123 ", 20) + "456", {{0, 1}, {17, 22}}},
      {"Ref " + repetir("12-34/56 ", 10) + "7", {{0, 1}, {9, 12}}},
      // A byte past ASCII in a gap, in a word, and before the first word.
      {repetir("12 ", 10) + "\xE2\x80\x94 " + repetir("34 ", 30), {{0, 10}, {32, 40}}},
      {repetir("12 ", 10) + "1\xC2\xBA " + repetir("34 ", 30), {{0, 11}, {33, 41}}},
      {"\xC2\xBF " + repetir("56 ", 30), {{22, 30}}},
      // A letter more than 64 bytes back inside a long word still holds the words after it
      // back, until 64 bytes of groups stand between.
      {"a" + std::string(80, '1') + " " + repetir("22 ", 30), {{0, 1}, {23, 31}}},
      // A carriage return anywhere in the text: never yes.
      {repetir("12 ", 40) + "\r\n" + repetir("34 ", 40), {}},
  };
  for (const Caso& caso : casos) {
    const std::vector<TramoDePalabra> palabras = palabras_del_texto(caso.texto);
    const std::vector<FormaDePalabra> formas = formas_de_las_palabras(caso.texto, palabras);
    AntesSinLetras en_orden(caso.texto, palabras, formas);
    AntesSinLetras a_saltos(caso.texto, palabras, formas);
    for (size_t i = 0; i < palabras.size(); ++i) {
      const bool si = en_orden.antes_de(i);
      AntesSinLetras sola(caso.texto, palabras, formas);
      EXPECT_EQ(sola.antes_de(i), si) << caso.texto << " @" << i;
      if (i % 2 == 0) {
        EXPECT_EQ(a_saltos.antes_de(i), si) << caso.texto << " @" << i;
      }
      if (si) {
        EXPECT_FALSE(con_letra_antes(caso.texto, palabras[i].inicio)) << caso.texto << " @" << i;
      }
      bool esperado = false;
      for (const auto& [desde, hasta] : caso.si) esperado = esperado || (i >= desde && i < hasta);
      EXPECT_EQ(si, esperado) << caso.texto << " @" << i;
    }
  }
}

TablaDeFrasesConstruida tabla(std::initializer_list<std::string_view> frases) {
  auto r = construir_tabla_de_frases(std::vector<std::string_view>(frases), 0x51);
  EXPECT_TRUE(std::holds_alternative<TablaDeFrasesConstruida>(r));
  return std::get<TablaDeFrasesConstruida>(std::move(r));
}

// With a table admitted, a short word between the groups counts as one without letters
// only where neither it nor a tail of it (a window's start may cut it) could end one of the
// table's phrases: "et" and "zet" pass before "numero de expediente", but not before a
// phrase ending in "et". Where the record says yes, neither phrase walk finds a phrase of
// the table; the record asked word after word, by fours and word by word agrees.
TEST(AntesSinLetras, ShortWordsThatEndNoPhraseOfTheTablesCountAsNoLetters) {
  const TablaDeFrasesConstruida expediente = tabla({"numero de expediente", "exp"});
  const TablaDeFrasesConstruida en_et = tabla({"numero de expediente", "codigo et"});
  struct Caso {
    std::string texto;
    const TablaDeFrases* admitida;  // none: no table admitted
    std::vector<std::pair<size_t, size_t>> si;
  };
  const Caso casos[] = {
      {"Expediente " + repetir("12 et 34 ", 12), &expediente.tabla(), {{0, 1}, {23, 37}}},
      {"Expediente " + repetir("12 zet 34 ", 12), &expediente.tabla(), {{0, 1}, {21, 37}}},
      {"Expediente " + repetir("12 et 34 ", 12), nullptr, {{0, 1}}},
      {"Expediente " + repetir("12 et 34 ", 12), &en_et.tabla(), {{0, 1}}},
      {"Expediente " + repetir("12 zet 34 ", 12), &en_et.tabla(), {{0, 1}}},
      // A word of four letters, or of a letter and a hyphen, still holds the words after it back.
      {"Expediente " + repetir("12 pero 34 ", 12), &expediente.tabla(), {{0, 1}}},
      {"Expediente " + repetir("12 e-t 34 ", 12), &expediente.tabla(), {{0, 1}}},
  };
  for (const Caso& caso : casos) {
    const std::vector<TramoDePalabra> palabras = palabras_del_texto(caso.texto);
    const std::vector<FormaDePalabra> formas = formas_de_las_palabras(caso.texto, palabras);
    const auto nuevo = [&] {
      AntesSinLetrasCon<true> r(caso.texto, palabras, formas);
      if (caso.admitida != nullptr) {
        const TablaDeFrases* const tablas[] = {caso.admitida};
        r.admitir_cortas_sin_ultima(tablas);
      }
      return r;
    };
    AntesSinLetrasCon<true> en_orden = nuevo();
    AntesSinLetrasCon<true> por_cuatro = nuevo();
    for (size_t i = 0; i < palabras.size(); ++i) {
      const bool si = en_orden.antes_de(i);
      AntesSinLetrasCon<true> sola = nuevo();
      EXPECT_EQ(sola.antes_de(i), si) << caso.texto << " @" << i;
      bool esperado = false;
      for (const auto& [desde, hasta] : caso.si) esperado = esperado || (i >= desde && i < hasta);
      EXPECT_EQ(si, esperado) << caso.texto << " @" << i;
      if (i >= 4 && formas[i].cifras > 0) {
        EXPECT_EQ(por_cuatro.tras_cuatro_sin_letras(i), si) << caso.texto << " @" << i;
      }
      if (si && caso.admitida != nullptr) {
        EXPECT_FALSE(hay_frase_antes(caso.texto, palabras[i].inicio, *caso.admitida)) << caso.texto << " @" << i;
        EXPECT_FALSE(frase_de_tabla_antes(caso.texto, palabras[i].inicio, *caso.admitida)) << caso.texto << " @" << i;
      }
    }
  }
}

// A word list without its shapes is never answered yes.
TEST(AntesSinLetras, WithoutShapesNeverYes) {
  const std::string texto = repetir("12 ", 40);
  const std::vector<TramoDePalabra> palabras = palabras_del_texto(texto);
  AntesSinLetras sin_formas(texto, palabras, {});
  for (size_t i = 0; i < palabras.size(); ++i) EXPECT_FALSE(sin_formas.antes_de(i));
}

}  // namespace
}  // namespace motor
