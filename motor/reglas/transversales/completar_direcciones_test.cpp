/*
 * Checks each address step on short texts by comparing the whole resulting list, written out as
 * the text of each span in brackets and a number. The table tests run one step on a text with a
 * single address span, through con_direccion. The joining and town tests build their lists by hand
 * with byte offsets, so a change to one of those texts means counting its offsets again.
 */
#include "motor/reglas/transversales/completar_direcciones.h"

#include <gtest/gtest.h>

#include <string>

#include "motor/nucleo/categorias.h"
#include "motor/reglas/tramos_de_prueba.h"

namespace motor {
namespace {

std::string describir(std::string_view texto, const std::vector<Tramo>& tramos) {
  return prueba::tramos_descritos(texto, tramos);
}

// The address span is the text between the markers' offsets [a, b).
std::string con_direccion(std::string_view texto, std::string_view direccion, void (*paso)(std::string_view, std::vector<Tramo>&)) {
  // The step comes in as a function pointer, so both public functions go through the same setup.
  return prueba::un_tramo_tras_el_paso(texto, direccion, categoria::kDireccion, paso);
}

TEST(CompletarDirecciones, TheTownLineUnderALabelledAddress) {
  struct Caso {
    std::string_view texto, tramos;
  };
  // "Tel 2000" has the shape of a town line, one capitalised word and four digits, so only the
  // list of words that are no town turns it down. "20000" fails as a word of five digits.
  constexpr Caso kCasos[] = {
      {"Domicilio: Calle Mayor 5\nVilla Nueva 2000\nGracias", "[Calle Mayor 5]238 [Villa Nueva 2000]238 "},
      {"Address: 4 Ocean Road\nManly NSW 2095", "[4 Ocean Road]238 [Manly NSW 2095]238 "},
      {"Domicilio: Calle Mayor 5\nVilla Nueva 20000", "[Calle Mayor 5]238 "},  // five digits
      {"Domicilio Calle Mayor 5\nVilla Nueva 2000", "[Calle Mayor 5]238 "},    // no colon
      {"Domicilio: Calle Mayor 5", "[Calle Mayor 5]238 "},                     // no line after
      {"Domicilio: Calle Mayor 5\nTel 2000", "[Calle Mayor 5]238 "},           // not a town
  };
  for (const Caso& c : kCasos) {
    // Every text without "Calle" in this table holds the other address; a new case with a third
    // address needs a change here.
    const std::string_view dir = c.texto.find("Calle") != std::string_view::npos ? "Calle Mayor 5" : "4 Ocean Road";
    EXPECT_EQ(con_direccion(c.texto, dir, linea_de_pueblo_tras_direccion), c.tramos) << c.texto;
  }
}

TEST(CompletarDirecciones, StateAndPostcodeAfterAnAddress) {
  struct Caso {
    std::string_view texto, tramos;
  };
  // In "NSW 20000" the first four digits match but a fifth follows, so the postcode does not
  // close. In "NSW 2000 today" a single space follows, where two spaces or a line end would do.
  constexpr Caso kCasos[] = {
      {"Send it to 1 George Street, NSW 2000\nThanks", "[1 George Street, NSW 2000]238 "},
      {"Send it to 1 George Street, NSW 2000", "[1 George Street, NSW 2000]238 "},
      {"Send it to 1 George Street, New South Wales 2000", "[1 George Street]238 "},  // small letters
      {"Send it to 1 George Street, NSW 20000", "[1 George Street]238 "},              // five digits
      {"Send it to 1 George Street, NSW 2000 today", "[1 George Street]238 "},         // a word after one space
  };
  for (const Caso& c : kCasos)
    EXPECT_EQ(con_direccion(c.texto, "1 George Street", completar_direcciones), c.tramos) << c.texto;
}

TEST(CompletarDirecciones, PiecesApartByOneCommaJoin) {
  const std::string_view texto = "Calle Mayor 5, Madrid; Calle Luna 3,, Toledo; Calle Sol 2, 28001 Madrid";
  // One pair for each rule: one comma joins [0, 13) and [15, 21), a semicolon or two commas do
  // not, and neither does a comma before a piece that starts with a digit.
  std::vector<Tramo> tramos = {{0, 13, categoria::kDireccion, 1, 0},  {15, 21, categoria::kDireccion, 2, 0},
                               {23, 35, categoria::kDireccion, 1, 0}, {38, 44, categoria::kDireccion, 1, 0},
                               {46, 57, categoria::kDireccion, 1, 0}, {59, 71, categoria::kDireccion, 1, 0}};
  completar_direcciones(texto, tramos);
  EXPECT_EQ(describir(texto, tramos),
            "[Calle Mayor 5, Madrid]238 [Calle Luna 3]238 [Toledo]238 [Calle Sol 2]238 [28001 Madrid]238 ");
  // The pieces had 1 and 2; the joined span keeps the higher.
  EXPECT_EQ(tramos[0].confianza, 2);
  // A joined span goes on to join the next piece, and the spans after it keep their order.
  const std::string_view cadena = "Calle Sol 2, Centro, Madrid; Ana";
  // Two joins in a row free two places, so the last span moves from index 3 to index 1.
  std::vector<Tramo> piezas = {{0, 11, categoria::kDireccion, 1, 0},
                               {13, 19, categoria::kDireccion, 1, 0},
                               {21, 27, categoria::kDireccion, 3, 0},
                               {29, 32, categoria::kPersona, 1, 0}};
  completar_direcciones(cadena, piezas);
  EXPECT_EQ(describir(cadena, piezas), "[Calle Sol 2, Centro, Madrid]238 [Ana]236 ");
  EXPECT_EQ(piezas[0].confianza, 3);
}

TEST(CompletarDirecciones, AnAustralianTownIsMarkedWhereItStandsAlone) {
  const std::string_view texto =
      "Office: 4 Ocean Road, Manly NSW 2095. We love manly beaches; Manly Beach, Manlyville and manly too. Sydney, "
      "Sydney NSW 2000";
  const size_t a = texto.find("4 Ocean");
  // The 28 bytes run from "4 Ocean" to the end of "2095". This is the only address span, so Manly
  // is the only town drawn from the text.
  std::vector<Tramo> tramos = {{a, a + 28, categoria::kDireccion, 1, 0}};
  completar_direcciones(texto, tramos);
  // Case counts (the name is searched byte for byte), a capitalised neighbour or a longer
  // word keeps it out; a capital city is never searched.
  EXPECT_EQ(describir(texto, tramos), "[4 Ocean Road, Manly NSW 2095]238 ");
  // "Our" before the second Manly starts with a capital and keeps it out; the last one follows
  // "and" and is marked.
  const std::string_view otra = "Office: 4 Ocean Road, Manly NSW 2095. Our Manly office, and Manly.";
  std::vector<Tramo> t2 = {{8, 36, categoria::kDireccion, 1, 0}};
  completar_direcciones(otra, t2);
  EXPECT_EQ(describir(otra, t2), "[4 Ocean Road, Manly NSW 2095]238 [Manly]238 ");
  // Both places read "Manly" in the description, so only the offset shows that the last one was
  // marked.
  EXPECT_EQ(t2[1].inicio, otra.rfind("Manly"));
}

}  // namespace
}  // namespace motor
