#include <gtest/gtest.h>

#include <string>

#include "motor/datos/codigos_de_categoria.h"
#include "motor/reglas/idiomas/pase_aleman_de_prueba.h"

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
