/*
 * Pins the edges of the address-word tests with literal words and texts, checking both what passes
 * and the near misses that must not. Non-ASCII characters are written as UTF-8 escapes, and
 * expected lengths count bytes, so º or a no-break space adds two. Floor words are asked against
 * the built-in table and against a stand-alone one that admits nothing, which separates the words
 * of the list from those of the fingerprints. The joint floor-or-unit test is held to the answers
 * of the two single tests.
 */
#include "motor/reglas/reconocedores/palabras_de_direccion.h"

#include <gtest/gtest.h>

#include <string>

#include "motor/datos/tablas_de_huellas.h"

namespace motor {
namespace {

TEST(PalabrasDeDireccion, PrimeraPalabraHastaElSeparador) {
  const std::optional<PrimeraPalabra> p = primera_palabra("Madrid, Spain");
  ASSERT_TRUE(p);
  EXPECT_EQ(p->palabra, "Madrid");
  EXPECT_EQ(p->resto, ", Spain");
  // The full stop is a separator, so an abbreviated ordinal yields just its digit here; the whole
  // of it has to be measured with ordinal_abreviado.
  EXPECT_EQ(primera_palabra("3.\xC2\xBA")->palabra, "3");
  EXPECT_EQ(primera_palabra("Cork")->resto, "");
  EXPECT_FALSE(primera_palabra(" Cork"));
  // The literal is split because C is a hexadecimal digit: written in one piece, the escape would
  // swallow it.
  EXPECT_FALSE(primera_palabra("\xC2\xA0" "Cork"));  // a no-break space is a separator too
  EXPECT_FALSE(primera_palabra(""));
}

TEST(PalabrasDeDireccion, NumeroDePortal) {
  struct Caso {
    const char* palabra;
    bool letra_sola;
    bool esperado;
  };
  // Length is judged after the trailing signs are gone: "4º" is three bytes but leaves "4", while
  // "12345" stays one byte too long. "º" alone leaves nothing, which fails even where a single
  // letter is allowed.
  const Caso casos[] = {
      {"12", false, true},      {"12B", false, true}, {"4\xC2\xBA", false, true}, {"1234", false, true},
      {"7,", false, true},      {"12.", false, true}, {"12345", false, false},    {"1-2", false, false},
      {"B", false, false},      {"B", true, true},    {"AB", true, false},        {"", true, false},
      {"\xC2\xBA", true, false},
  };
  for (const Caso& c : casos) EXPECT_EQ(es_numero_de_portal(c.palabra, c.letra_sola), c.esperado) << c.palabra;
}

TEST(PalabrasDeDireccion, PalabraDeUnidad) {
  for (const char* w : {"Apt.", "APARTMENT", "Floor", "unit", "Suite", "Office"}) EXPECT_TRUE(es_palabra_de_unidad(w)) << w;
  // A listed word must match whole: "Flats" and "Apto" are near "Flat" and "Apt" but are not
  // admitted by their beginnings.
  for (const char* w : {"Apto", "Flats", "", "Room"}) EXPECT_FALSE(es_palabra_de_unidad(w)) << w;
}

TEST(PalabrasDeDireccion, OrdinalAbreviado) {
  EXPECT_EQ(ordinal_abreviado("3.\xC2\xBA B"), 4u);   // three characters, four bytes
  // Two digits, the full stop and the two bytes of ª make 5.
  EXPECT_EQ(ordinal_abreviado("12.\xC2\xAA"), 5u);
  EXPECT_EQ(ordinal_abreviado("2.\xC2\xB0"), 4u);     // the degree sign written for it
  EXPECT_EQ(ordinal_abreviado("123.\xC2\xBA"), 0u);
  EXPECT_EQ(ordinal_abreviado("3\xC2\xBA"), 0u);      // no full stop
  EXPECT_EQ(ordinal_abreviado("3."), 0u);
}

TEST(PalabrasDeDireccion, PisoOPuertaPorListaYPorHuella) {
  const TablaDeHuellas& pisos = datos::huellas_de_pisos_y_puertas;
  for (const char* w : {"Piso", "izq.", "Izquierda", "PORTAL", "Escalera", "esc.", "Pta", "andar", "Stock", "Top",
                        "Entreplanta", "pis", "bloc", "Puerta"})
    EXPECT_TRUE(es_palabra_de_piso_o_puerta(w, pisos)) << w;
  // Fragments and extensions of floor words are refused as well: "is" is the tail of "pis", and
  // "Pisos" is "Piso" with one letter more.
  for (const char* w : {"Madrid", "Calle", "p", "is", "Pisos", "metal", "Carrera"})
    EXPECT_FALSE(es_palabra_de_piso_o_puerta(w, pisos)) << w;
  // The endings alone never pass: the fingerprint must be in the table handed in.
  const uint64_t vacia[] = {0};
  // An array cannot have zero elements, so the storage holds one zero.
  const TablaDeHuellas otra{vacia, 0, 1, inicio_sembrado(1)};
  EXPECT_FALSE(es_palabra_de_piso_o_puerta("Entreplanta", otra));
  // "Piso" still passes with that table, so it comes from the built-in list, whereas "Entreplanta"
  // depends on the fingerprints.
  EXPECT_TRUE(es_palabra_de_piso_o_puerta("Piso", otra));
}

// The joint test must answer each word as the two tests asked apart do, a floor word
// winning over a unit word.
TEST(PalabrasDeDireccion, PisoOUnidadComoLasDosPruebas) {
  const TablaDeHuellas& pisos = datos::huellas_de_pisos_y_puertas;
  struct Caso {
    const char* palabra;
    bool piso;
    bool unidad;
  };
  // The accented "ápt" counts as the unit word "apt", so accents are folded away along with case
  // and trailing dots.
  const Caso casos[] = {
      {"Piso", true, false},  {"Entreplanta", true, false}, {"Apt.", false, true},   {"\xC3\xA1pt", false, true},
      {"SUITE", false, true}, {"Madrid.", false, false},    {"", false, false},      {"Flats", false, false},
      {"izq.", true, false},  {"Apartment", false, true},   {"Pisos", false, false},
  };
  for (const Caso& c : casos) {
    const PisoOUnidad r = piso_o_unidad(c.palabra, pisos);
    EXPECT_EQ(r.piso, c.piso) << c.palabra;
    EXPECT_EQ(r.unidad, c.unidad) << c.palabra;
    EXPECT_EQ(r.piso, es_palabra_de_piso_o_puerta(c.palabra, pisos)) << c.palabra;
    // The unit flag stays false once the floor flag is set, even if the single unit test would
    // accept the word too.
    EXPECT_EQ(r.unidad, !r.piso && es_palabra_de_unidad(c.palabra)) << c.palabra;
  }
  // A word longer than any key is neither.
  const std::string larga(40, 'a');
  EXPECT_FALSE(piso_o_unidad(larga, pisos).piso);
  EXPECT_FALSE(piso_o_unidad(larga, pisos).unidad);
}

// Every ASCII separator ends the word, and no other ASCII byte does; a wide space does too.
TEST(PalabrasDeDireccion, PrimeraPalabraEnCadaSeparador) {
  // "Cork" is four bytes, so the rest must be the text from byte 4, with the separator still at
  // its front.
  for (const char sep : {'\t', '\n', '\r', ',', '.', '/', ':', ';', ' '}) {
    const std::string t = std::string("Cork") + sep + "x";
    ASSERT_TRUE(primera_palabra(t)) << int(sep);
    EXPECT_EQ(primera_palabra(t)->palabra, "Cork") << int(sep);
    EXPECT_EQ(primera_palabra(t)->resto, t.substr(4)) << int(sep);
  }
  // Vertical tab and form feed are white space elsewhere, but here they stay inside the word.
  for (const char otro : {'-', '\'', '#', '\v', '\f', '(', '_'}) {
    const std::string t = std::string("Cork") + otro + "x";
    EXPECT_EQ(primera_palabra(t)->palabra, t) << int(otro);
  }
  EXPECT_EQ(primera_palabra("M\xC3\xA1laga\xE2\x80\x83" "x")->palabra, "M\xC3\xA1laga");  // an em space
  EXPECT_EQ(primera_palabra("Cork\xE2\x80\x94" "x")->palabra, "Cork\xE2\x80\x94" "x");     // an em dash is none
}

TEST(PalabrasDeDireccion, NombreDeLugar) {
  for (const char* w : {"Madrid", "Cork,", "M\xC3\xA1laga.", "Saint-\xC3\x89tienne"}) EXPECT_TRUE(es_nombre_de_lugar(w)) << w;
  // "MADRID" fails although its first letter is a capital: a word wholly in capitals is not taken
  // as a place.
  for (const char* w : {"Tel", "Fax.", "Calle", "madrid", "IL", "Ab", "MADRID"}) EXPECT_FALSE(es_nombre_de_lugar(w)) << w;
}

TEST(PalabrasDeDireccion, CodigoPostalAlPrincipio) {
  struct Caso {
    const char* texto;
    size_t largo;
  };
  // The spaces count in the length: "EC1A", a two-byte no-break space and "1BB" give 4 + 2 + 3 =
  // 9, and two plain spaces make "M1  1AE" 7. With no space, or with a letter right after the
  // inward code as in "SW1A 1AAB", nothing matches.
  const Caso casos[] = {
      {"28013 Madrid", 5},  {"99999", 5},          {"62704-1234 x", 10},   {"SW1A 1AA", 8},
      {"M1 1AE, UK", 6},    {"EC1A\xC2\xA0" "1BB", 9}, {"SW1A1AA", 0},     {"sw1a 1aa", 0},
      {"ABC1 1AA", 0},      {"SW1A", 0},           {"SW1A 1AAB", 0},       {"2801 Madrid", 0},
      {"M1  1AE", 7},       {"", 0},
  };
  for (const Caso& c : casos) EXPECT_EQ(codigo_postal_al_principio(c.texto), c.largo) << c.texto;
}

TEST(PalabrasDeDireccion, EspaciosYComasYCondados) {
  // Comma, space, two bytes of no-break space and comma: 1 + 1 + 2 + 1 = 5.
  EXPECT_EQ(saltar_espacios_y_comas(", \xC2\xA0,x"), 5u);
  EXPECT_EQ(saltar_espacios_y_comas("x"), 0u);
  // The length stops at the end of the place word, before the comma: 3 + 1 + 4 = 8.
  EXPECT_EQ(condado_al_principio("Co. Cork, Ireland"), 8u);
  EXPECT_EQ(condado_al_principio("County Kerry"), 12u);
  EXPECT_EQ(condado_al_principio("co. Cork"), 0u);
  EXPECT_EQ(condado_al_principio("Co.Cork"), 0u);
  EXPECT_EQ(condado_al_principio("Co. cork"), 0u);
  EXPECT_EQ(condado_al_principio("County Tel"), 0u);  // an excluded word is no county
  EXPECT_EQ(condado_al_principio("Co. "), 0u);
}

}  // namespace
}  // namespace motor
