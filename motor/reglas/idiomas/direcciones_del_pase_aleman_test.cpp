#include <gtest/gtest.h>

#include <string>

#include "motor/datos/codigos_de_categoria.h"
#include "motor/datos/listas_veladas.h"
#include "motor/reglas/idiomas/pase_aleman_de_prueba.h"
#include "motor/reglas/idiomas/reglas_del_pase_aleman.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

using pruebas::comprobar_pase_aleman;
using pruebas::tramos_del_pase_aleman;

std::string direcciones(const std::string& texto) { return tramos_del_pase_aleman(texto, categoria::kDireccion); }

TEST(DireccionesDelPaseAleman, CalleTrasRotulo) {
  comprobar_pase_aleman(
      {
          {"Anschrift:  Unter den Linden 77, Berlin", "238:2:Unter den Linden 77"},
          {"Anschrift: Am Markt 5b, Berlin", "238:2:Am Markt 5b"},
          {"Anschrift: Am Markt 5/2", ""},  // a slash after the number
          {"wohnhaft in Alter Markt 3.", "238:2:Alter Markt 3"},
          {"wohnhaft an Alter Markt 3.", "238:2:Alter Markt 3"},
          {"wohnhaft bei Alter Markt 3.", ""},  // only "in" or "an" may stand before the street
          {"Anschrift: Markt 5", ""},           // one word before the number
          {"Adresse: Karl Marx Allee 12", ""},  // neither an opening word nor a small inner word
      },
      categoria::kDireccion);
}

TEST(DireccionesDelPaseAleman, CallesYNumeros) {
  comprobar_pase_aleman(
      {
          {"Wir wohnen in der Berliner Straße 12 seit Jahren.", "238:2:Berliner Straße 12"},
          {"Kölner Str. 5", "238:2:Kölner Str. 5"},
          {"Unser Weg 5", ""},
          {"Hauptstraße 5", "238:2:Hauptstraße 5"},
          {"Hauptstr. 5", "238:2:Hauptstr. 5"},
          {"Lindenweg 3a", "238:2:Lindenweg 3a"},
          {"Lindenweg 12345", ""},  // five digits are no house number
          {"Weg 5", ""},            // a street word alone that names no street
          {"Schlossallee 1", "238:2:Schlossallee 1"},
      },
      categoria::kDireccion);
}

TEST(DireccionesDelPaseAleman, CodigosPostales) {
  comprobar_pase_aleman(
      {
          {"Berliner Straße 1\n10115 Berlin", "238:2:Berliner Straße 1|238:2:10115 Berlin"},
          {"Hauptstraße 12\n10115 Berlin", "238:2:Hauptstraße 12|238:2:10115 Berlin"},
          {"Postfach 1234, 10115 Berlin", "238:2:10115 Berlin"},
          {"Die Zahl 10115 Berlin", ""},  // mid-sentence
          {"Die Straße ist lang und 10115 Berlin", ""},
          {"Sehr geehrte Damen,\n10115 Berlin liegt schön", ""},          // no address word before it
          {"Berliner Straße 1\n10115 10117", "238:2:Berliner Straße 1"},  // two digit groups
          {"Anschrift: Am Markt 5\n10115", "238:2:Am Markt 5|238:2:10115"},
      },
      categoria::kDireccion);
}

// The street-word endings let through every street word of the list and every compound
// ending in one, in either case, and what ends in a byte they cannot judge; a word that
// ends in a letter no street word ends in is turned away.
TEST(DireccionesDelPaseAleman, LosFinalesDeCalleDejanPasarCadaCalle) {
  const FinalesDeCalle finales = finales_de_calles_alemanas();
  std::string finales_vistos;
  alguna_entrada_velada(datos::palabras_de_calle_aleman, [&](std::string_view e) {
    std::string mayuscula(e);
    mayuscula[0] = a_mayuscula_ascii(mayuscula[0]);
    mayuscula.back() = a_mayuscula_ascii(mayuscula.back());
    EXPECT_TRUE(finales.puede(e)) << e;
    EXPECT_TRUE(finales.puede("Haupt" + std::string(e))) << e;
    EXPECT_TRUE(finales.puede(mayuscula)) << e;
    finales_vistos += e.back();
    return false;
  });
  ASSERT_FALSE(finales_vistos.empty());
  EXPECT_TRUE(finales.puede("Berliner Stra\xC3\x9F" "e."));
  EXPECT_TRUE(finales.puede("Stra\xC3\x9F"));
  EXPECT_TRUE(finales.puede(std::string(65, 'q')));
  for (char c = 'a'; c <= 'z'; ++c)
    if (finales_vistos.find(c) == std::string::npos) {
      EXPECT_FALSE(finales.puede(std::string("Wort") + c)) << c;
      EXPECT_FALSE(finales.puede(std::string("WORT") + a_mayuscula_ascii(c))) << c;
    }
}

TEST(DireccionesDelPaseAleman, ElContextoSeCuentaEnCaracteres) {
  // "Straße", a space, 92 two-byte letters and a line feed make the 100 characters before
  // the postcode (203 bytes): counted in characters the street word is just inside; one
  // letter more cuts it.
  const auto relleno = [](int n) {
    std::string r;
    for (int k = 0; k < n; ++k) r += "\xC3\xA4";
    return r;
  };
  EXPECT_EQ(direcciones("Straße " + relleno(92) + "\n10115 Berlin"), "238:2:10115 Berlin");
  EXPECT_EQ(direcciones("Straße " + relleno(93) + "\n10115 Berlin"), "");
}

}  // namespace
}  // namespace motor
