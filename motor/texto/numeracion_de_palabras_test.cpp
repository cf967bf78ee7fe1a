#include "motor/texto/numeracion_de_palabras.h"

#include <gtest/gtest.h>

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace motor {
namespace {

// The words of `texto` apart by single spaces, as offsets.
std::vector<TramoDePalabra> separadas_por_espacios(std::string_view texto) {
  std::vector<TramoDePalabra> palabras;
  for (size_t a = 0; a <= texto.size();) {
    size_t b = texto.find(' ', a);
    if (b == std::string_view::npos) b = texto.size();
    palabras.push_back({a, b});
    a = b + 1;
  }
  return palabras;
}

// What the numbering must be: words of different bytes never share a number, numbers run
// from 0 in order of first occurrence and `distintas` counts them, and words of the same bytes
// share their number but for at most `sin_compartir` words whose spelling found no room.
void comprobar_numeracion(std::string_view texto, std::span<const TramoDePalabra> palabras,
                          size_t sin_compartir = 0) {
  const NumeracionDePalabras n = numerar_palabras(texto, palabras);
  ASSERT_EQ(n.numeros.size(), palabras.size());
  std::map<std::string_view, uint32_t> primero;
  std::vector<std::string_view> de_cada_numero;
  size_t no_compartidos = 0;
  for (size_t i = 0; i < palabras.size(); ++i) {
    const std::string_view w = texto.substr(palabras[i].inicio, palabras[i].fin - palabras[i].inicio);
    const uint32_t numero = n.numeros[i];
    ASSERT_LE(numero, de_cada_numero.size()) << i;
    if (numero == de_cada_numero.size()) de_cada_numero.push_back(w);
    EXPECT_EQ(de_cada_numero[numero], w) << i;
    const auto [donde, nueva] = primero.emplace(w, numero);
    if (donde->second != numero) ++no_compartidos;
  }
  EXPECT_EQ(n.distintas, de_cada_numero.size());
  EXPECT_LE(no_compartidos, sin_compartir);
}

// Words that share their length and both ends but differ inside, at each length where the
// numbering reads them another way (up to eight bytes, up to 16, past 16), words with bytes
// past ASCII or a zero byte, an empty word, and a short word at the text's very end, where
// eight bytes cannot be read at once.
TEST(NumeracionDePalabras, MismosBytesMismoNumeroYDistintosNunca) {
  using namespace std::string_literals;
  const std::string texto =
      "a ab abc abcd abce abcdefgh abcdefgi abcdefghi abcdefgxi abcdefghijklmnop abcdefghijklmnoq "
      "abcdefghXjklmnop abcdefgh_1_ijklmnop abcdefgh_2_ijklmnop \xC3\xB1" "and\xC3\xA9 \xC3\xB1" "and\xC3\xA8  "
      "a\0b a\0c abc abcdefghi abcdefgh_1_ijklmnop \xC3\xB1" "and\xC3\xA9 a\0c a ab"s;
  for (size_t cortados = 0; cortados <= 3; ++cortados) {
    const std::string_view parte = std::string_view(texto).substr(0, texto.size() - cortados);
    comprobar_numeracion(parte, separadas_por_espacios(parte));
  }
}

TEST(NumeracionDePalabras, UnaListaVaciaNoTieneNumeros) {
  const NumeracionDePalabras n = numerar_palabras("texto", {});
  EXPECT_TRUE(n.numeros.empty());
  EXPECT_EQ(n.distintas, 0u);
}

// A text of many distinct words grows the table several times: no two spellings ever share a
// number through the growths, and nearly every repeated word is still known after them.
TEST(NumeracionDePalabras, MuchasPalabrasDistintasSiguenNumeradasTrasCrecer) {
  std::string texto;
  for (int vuelta = 0; vuelta < 2; ++vuelta)
    for (size_t k = 0; k < 30000; ++k) texto += std::to_string(k * 7919) + (k % 3 == 0 ? "_larga_de_mas " : " ");
  texto.pop_back();
  const std::vector<TramoDePalabra> palabras = separadas_por_espacios(texto);
  comprobar_numeracion(texto, palabras, palabras.size() / 100);
}

}  // namespace
}  // namespace motor
