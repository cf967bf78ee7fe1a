/*
 * Runs the honorific rule over every token of short sentences and compares the names found, then
 * checks the character searches by offset. A simple name reader takes the place of a pass's own,
 * so the cases depend on how the field is cut and on the word checks rather than on a language's
 * name rules.
 */
#include "motor/reglas/idiomas/nombres_tras_abreviatura.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/idiomas/nombres_de_prueba.h"
#include "motor/texto/predicados_de_palabras.h"

namespace motor {
namespace {

// A stand-in for the pass's name reader: the capitalised words and dotted initials that open
// the text, one space apart.
std::optional<std::pair<size_t, size_t>> palabras_capitalizadas_al_principio(std::string_view texto) {
  size_t fin = 0;
  for (size_t p = 0; p < texto.size();) {
    size_t q = texto.find(' ', p);
    if (q == std::string_view::npos) q = texto.size();
    std::string_view w = texto.substr(p, q - p);
    while (!w.empty() && w.back() == '.') w.remove_suffix(1);
    // A second space makes an empty word, which stops the reading here.
    if (!es_palabra_capitalizada(w) && !(w.size() == 1 && w[0] >= 'A' && w[0] <= 'Z')) break;
    // The end keeps a closing full stop of the word, which the rule under test strips by itself.
    fin = q;
    p = q + 1;
  }
  if (fin == 0) return std::nullopt;
  return std::pair<size_t, size_t>{0, fin};
}

std::string por_cada_token(const std::string& texto, const ListaVelada& lista) {
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  std::vector<Tramo> tramos;
  for (size_t i = 0; i < fichas.size(); ++i)
    nombre_tras_abreviatura_de_tratamiento(texto, fichas, i, lista, palabras_capitalizadas_al_principio, tramos);
  return textos_de_personas(texto, tramos);
}

TEST(NombreTrasAbreviaturaDeTratamiento, ElCampoHastaLaComaOElFinDeLaFrase) {
  struct Caso {
    std::string texto, esperado;
  };
  // An empty expectation means that no token of the sentence gave a span.
  const Caso casos[] = {
      {"Comparece D\xC2\xAA Ana Ruiz, mayor de edad", "Ana Ruiz"},
      {"Comparece D.\xC2\xAA Ana Ruiz P\xC3\xA9rez; mayor", "Ana Ruiz P\xC3\xA9rez"},
      {"Comparece D\xC2\xAA  Ana Ruiz, mayor", ""},  // two spaces
      {"Comparece D\xC2\xAA Ana J. Ruiz. Vive en Madrid", "Ana J. Ruiz"},
      {"Comparece d\xC2\xAA Ana Ruiz, mayor", ""},  // a small d
      {"Comparece D\xC2\xAA La Ruiz, mayor", ""},   // a common word in the name
      {"Comparece D\xC2\xAA Ana Ruiz (DNI 1)", "Ana Ruiz"},
      {"Comparece Sr.D. Juan P\xC3\xA9rez, mayor", "Juan P\xC3\xA9rez"},
      {"Comparece D. Juan P\xC3\xA9rez, mayor", ""},  // no inner stop or ordinal: left to the titles
  };
  for (const Caso& c : casos)
    EXPECT_EQ(por_cada_token(c.texto, datos::tratamientos_abreviados_es), c.esperado) << c.texto;
  // "Exmo" has no inner stop or ordinal sign, so it adds no span of its own and the name appears
  // once.
  EXPECT_EQ(por_cada_token("Exmo. Sr.\xC2\xAA Paula Reis, presente", datos::tratamientos_abreviados_pt), "Paula Reis");
}

TEST(PrimerPuntoFinal, SoloTrasDosLetras) {
  EXPECT_EQ(primer_punto_final("Ana J. Ruiz. Vive"), 11u);
  EXPECT_EQ(primer_punto_final("Ana Ruiz."), 8u);
  EXPECT_EQ(primer_punto_final("calle 12. A.B"), std::nullopt);
  EXPECT_EQ(posicion_de_uno_de_tres("ab;c,d", U',', U';', U'('), 2u);
  // The literal is split because "b" is a hexadecimal digit and would otherwise be read as part of
  // the escape. The letter before it takes two bytes, hence offset 3.
  EXPECT_EQ(buscar_caracter("a\xC3\xB1" "b", U'b'), 3u);
}

}  // namespace
}  // namespace motor
