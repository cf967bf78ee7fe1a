// Addresses found by the country packs run on over what follows their postcode (a unit,
// a door, a floor), through the redaction entry point: the marker covers the whole tail.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"

namespace motor {
namespace {

// The redacted text and the bounds of the one suggestion, as "start-end".
std::pair<std::string, std::string> tapado_y_tramo(std::string_view t) {
  const std::string json = prueba::tomar(motor_tapar(prueba::bytes(t), t.size())).value_or("");
  const size_t p = json.find("\"output\":\"");
  const size_t s = json.find("\"start\":"), e = json.find(",\"end\":");
  if (p == std::string::npos || s == std::string::npos || e == std::string::npos) return {"<none>", ""};
  const std::string salida = json.substr(p + 10, json.size() - 2 - (p + 10));
  const std::string inicio = json.substr(s + 8, json.find(',', s) - (s + 8));
  const std::string fin = json.substr(e + 7, json.find('}', e) - (e + 7));
  return {salida, inicio + "-" + fin};
}

TEST(DireccionesTapadas, LaColaDeLaDireccionEntraEnSuMarcador) {
  struct Caso {
    std::string_view texto, tapado, tramo;
  };
  constexpr Caso kCasos[] = {
      // The street is an address of its own (the German pass), the first one reported.
      {"Wohnhaft in Hauptstraße 5, 1010 Wien, Top 5, seit 2019.", "Wohnhaft in [ADDRESS_1], [ADDRESS_2], seit 2019.",
       "12-26"},
      {"Wohnhaft in Hauptstraße 5, 1010 Wien, seit 2019.", "Wohnhaft in [ADDRESS_1], [ADDRESS_2], seit 2019.",
       "12-26"},
      // The street line before it is an address of its own, the first suggestion.
      {"Adresse: 12 rue de la Gare, L-1234 Luxembourg, 2e étage", "Adresse: [ADDRESS_1], [ADDRESS_2]", "9-26"},
      {"Ship to 1 Main St, Springfield, IL 62704, Apt 4 please", "Ship to [ADDRESS_1] please", "8-47"},
      {"Sent from 1600 Pennsylvania Ave NW, Washington, DC 20500-0003, Suite 200.",
       "Sent from [ADDRESS_1].", "10-72"},
      // A unit word without its number, or a word of the sentence, is no part of the address.
      {"Ship to 1 Main St, Springfield, IL 62704, Apt please", "Ship to [ADDRESS_1], Apt please", "8-40"},
  };
  for (const Caso& c : kCasos)
    prueba::en_un_hilo_nuevo([&] {
      const auto [tapado, tramo] = tapado_y_tramo(c.texto);
      EXPECT_EQ(tapado, c.tapado) << c.texto;
      EXPECT_EQ(tramo, c.tramo) << c.texto;
    });
}

}  // namespace
}  // namespace motor
