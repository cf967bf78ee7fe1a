#include "motor/reglas/idiomas/memoria_de_fichas.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace motor {
namespace {

// The memo answers what the reading answers for the token's bytes, wherever they stand, and
// reads each distinct token once while it has room: tokens that share their length and both
// ends but differ inside, or differ in one byte only, are kept apart.
TEST(MemoriaDeFichas, LeeCadaFichaDistintaUnaVezYNoConfundeLasParecidas) {
  const std::string texto =
      "a ab abc abcd abce abcdefgh abcdefgi abcdefghijklmnop abcdefghijklmnoq "
      "abcdefgh_1_ijklmnop abcdefgh_2_ijklmnop x y z";
  std::vector<std::string_view> fichas;
  for (size_t a = 0; a < texto.size();) {
    size_t b = texto.find(' ', a);
    if (b == std::string::npos) b = texto.size();
    fichas.push_back(std::string_view(texto).substr(a, b - a));
    a = b + 1;
  }
  // The same tokens again, from other bytes.
  const std::string copia = texto;
  std::vector<std::string_view> otras;
  for (std::string_view f : fichas) otras.push_back(std::string_view(copia).substr(f.data() - texto.data(), f.size()));

  MemoriaDeFichas<size_t> memoria;
  size_t lecturas = 0;
  const auto leer = [&](std::string_view w) {
    ++lecturas;
    return std::hash<std::string_view>{}(w);
  };
  for (int vuelta = 0; vuelta < 2; ++vuelta)
    for (const std::vector<std::string_view>* lista : {&fichas, &otras})
      for (std::string_view w : *lista) EXPECT_EQ(memoria.buscar(w, leer), std::hash<std::string_view>{}(w)) << w;
  EXPECT_EQ(lecturas, fichas.size());
}

// Past its room the memo reads a token again rather than search further, and still answers
// every token right, those it kept among them.
TEST(MemoriaDeFichas, SinSitioVuelveALeerYAciertaSiempre) {
  std::vector<std::string> palabras;
  for (size_t k = 0; k < 40000; ++k) palabras.push_back(std::to_string(k * 7919));
  MemoriaDeFichas<size_t> memoria;
  size_t lecturas = 0;
  const auto leer = [&](std::string_view w) {
    ++lecturas;
    return w.size() * 1000003 + static_cast<unsigned char>(w.back());
  };
  for (int vuelta = 0; vuelta < 2; ++vuelta)
    for (const std::string& w : palabras)
      ASSERT_EQ(memoria.buscar(w, leer), w.size() * 1000003 + static_cast<unsigned char>(w.back())) << w;
  EXPECT_GE(lecturas, palabras.size());
  EXPECT_LT(lecturas, 2 * palabras.size());  // those it kept are not read again
}

// A memo sized for a long walk starts with more slots and grows fourfold past a thousand:
// through those steps it still answers every token right, and keeps nearly every one.
TEST(MemoriaDeFichas, DimensionadaParaUnTextoLargoAciertaYGuardaCasiTodas) {
  std::vector<std::string> palabras;
  for (size_t k = 0; k < 3000; ++k) palabras.push_back(std::to_string(k * 7919));
  MemoriaDeFichas<size_t> memoria(palabras.size() * 12);
  size_t lecturas = 0;
  const auto leer = [&](std::string_view w) {
    ++lecturas;
    return std::hash<std::string_view>{}(w);
  };
  for (int vuelta = 0; vuelta < 2; ++vuelta)
    for (const std::string& w : palabras) ASSERT_EQ(memoria.buscar(w, leer), std::hash<std::string_view>{}(w)) << w;
  EXPECT_GE(lecturas, palabras.size());
  EXPECT_LT(lecturas, palabras.size() + palabras.size() / 100);
}

// The words of a text split at its single spaces.
std::vector<TramoDePalabra> palabras_entre_espacios(std::string_view texto) {
  std::vector<TramoDePalabra> palabras;
  for (size_t a = 0; a < texto.size();) {
    size_t b = texto.find(' ', a);
    if (b == std::string_view::npos) b = texto.size();
    palabras.push_back({a, b});
    a = b + 1;
  }
  return palabras;
}

// The memo by number reads each number's facts once, from the bytes of the first word that
// asks, and gives them to every word of that number: words of one spelling share them, and
// words of two spellings never do.
TEST(MemoriaDeFichasNumeradas, LeeCadaNumeroUnaVezYDaSusHechosATodasSusPalabras) {
  const std::string texto = "Ana vio a Ana y a Luis";
  const std::vector<TramoDePalabra> palabras = palabras_entre_espacios(texto);
  const NumeracionDePalabras numeracion = numerar_palabras(texto, palabras);
  ASSERT_EQ(numeracion.distintas, 5u);
  MemoriaDeFichasNumeradas<std::string> memoria(numeracion);
  std::vector<std::string> leidas;
  const auto leer = [&](std::string_view w) {
    leidas.emplace_back(w);
    return std::string(w) + "!";
  };
  std::vector<std::string> hechos;
  for (size_t i = 0; i < palabras.size(); ++i)
    hechos.push_back(memoria.buscar(i, std::string_view(texto).substr(palabras[i].inicio, palabras[i].fin - palabras[i].inicio), leer));
  EXPECT_EQ(hechos, (std::vector<std::string>{"Ana!", "vio!", "a!", "Ana!", "y!", "a!", "Luis!"}));
  EXPECT_EQ(leidas, (std::vector<std::string>{"Ana", "vio", "a", "y", "Luis"}));
}

// A walk passes over the words whose facts were read empty, and stops at a word of facts, at
// a word not read yet and at the list's end: a word past ASCII stands among them, and a
// spelling read empty at its first word is passed at its last, the text's last word.
TEST(MemoriaDeFichasNumeradas, PasaSoloPorLasPalabrasDeHechosVacios) {
  const std::string texto = "de la \xC3\xA9l Ana de 12 la Ana de";
  const std::vector<TramoDePalabra> palabras = palabras_entre_espacios(texto);
  const NumeracionDePalabras numeracion = numerar_palabras(texto, palabras);
  MemoriaDeFichasNumeradas<uint8_t> memoria(numeracion);
  EXPECT_EQ(memoria.siguiente_por_leer(0), 0u);  // nothing read yet
  const auto leer = [](std::string_view w) { return static_cast<uint8_t>(w == "Ana" ? 1 : 0); };
  for (const size_t i : {size_t{0}, size_t{1}, size_t{2}, size_t{3}})
    memoria.buscar(i, std::string_view(texto).substr(palabras[i].inicio, palabras[i].fin - palabras[i].inicio), leer);
  struct Caso {
    size_t desde, siguiente;
  };
  for (const Caso& c : {Caso{0, 3}, Caso{2, 3}, Caso{3, 3}, Caso{4, 5}, Caso{6, 7}, Caso{8, 9}, Caso{9, 9}, Caso{40, 40}})
    EXPECT_EQ(memoria.siguiente_por_leer(c.desde), c.siguiente) << c.desde;
  // Named as the walk's empty facts, those of "Ana" are passed over instead: the walk stops
  // at the words read 0 and at the word not read yet.
  for (const Caso& c : {Caso{0, 0}, Caso{3, 4}, Caso{5, 5}, Caso{7, 8}})
    EXPECT_EQ(memoria.siguiente_por_leer(c.desde, 1), c.siguiente) << c.desde;
  // An empty list has no word to stop at.
  const NumeracionDePalabras ninguna = numerar_palabras("", {});
  EXPECT_EQ(MemoriaDeFichasNumeradas<uint8_t>(ninguna).siguiente_por_leer(0), 0u);
}

}  // namespace
}  // namespace motor
