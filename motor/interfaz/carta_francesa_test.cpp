// A French business letter through the redaction entry point: the people after a greeting,
// an honorific, a job noun, a name-field label and the signing line, the companies opened
// or closed by a legal form, the street line and the postcode with its town, and the dates
// after a label or the signing phrase become markers; the capitalised nouns of the letter
// (Objet, Contrat, Réunion, Devis, Conseil, Mairie) stay as written.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"

namespace motor {
namespace {

std::string salida_tapada(std::string_view t) {
  const std::string json = prueba::tomar(motor_tapar(prueba::bytes(t), t.size())).value_or("");
  const nlohmann::json respuesta = nlohmann::json::parse(json, nullptr, false);
  if (respuesta.is_discarded() || !respuesta.contains("output")) return "<none>";
  return respuesta["output"].get<std::string>();
}

TEST(CartaFrancesa, PersonasEmpresasDireccionesYFechasTapadas) {
  constexpr std::string_view kCarta =
      "SARL BOIS ET FILS\n"
      "15 rue de la République, 69002 Lyon\n"
      "\n"
      "Objet : Contrat de Location du Local\n"
      "\n"
      "Bonjour Claire,\n"
      "\n"
      "Suite à notre Réunion, la présidente Anne Roux a validé le Devis. Le Conseil se réunira en Mairie.\n"
      "Madame Sophie Lefèvre, née le 3 mai 1987, signera pour la société civile immobilière Les Tilleuls.\n"
      "Notre avocat Jean Morel a relu le bail de Dupont Bois SARL.\n"
      "\n"
      "Nom et prénom : Paul Girard, Luc Bernard\n"
      "Date de naissance : 12/06/1975\n"
      "\n"
      "Fait à Lyon, le 12 mars 2024.\n"
      "Pierre Martin\n";
  constexpr std::string_view kTapada =
      "[ORGANIZATION_1]\n"
      "[ADDRESS_1], [ADDRESS_2]\n"
      "\n"
      "Objet : Contrat de Location du Local\n"
      "\n"
      "Bonjour [PERSON_1],\n"
      "\n"
      "Suite à notre Réunion, la présidente [PERSON_2] a validé le Devis. Le Conseil se réunira en Mairie.\n"
      "Madame [PERSON_3], née le [DATE_1], signera pour la société civile immobilière [ORGANIZATION_2].\n"
      "Notre avocat [PERSON_4] a relu le bail de [ORGANIZATION_3].\n"
      "\n"
      "Nom et prénom : [PERSON_5], [PERSON_6]\n"
      "Date de naissance : [DATE_2]\n"
      "\n"
      "Fait à Lyon, le [DATE_3].\n"
      "[PERSON_7]\n";
  prueba::en_un_hilo_nuevo([&] { EXPECT_EQ(salida_tapada(kCarta), kTapada); });
}

// Lines of French forms and mails, one value each, through the same entry point.
TEST(CartaFrancesa, LineasDeFormularioYDeCorreo) {
  struct Caso {
    std::string_view texto, tapado;
  };
  constexpr Caso kCasos[] = {
      {"Présents : Claire Petit, Paul Girard", "Présents : [PERSON_1], [PERSON_2]"},
      {"Adresse : Chemin des Vignes 12", "Adresse : [ADDRESS_1]"},
      {"Code postal : 75011", "Code postal : [ADDRESS_1]"},
      // A postcode cannot begin with 00 or 99.
      {"Code postal : 99123", "Code postal : 99123"},
      {"représentée par Me Dubois, avocat au barreau de Lyon.",
       "représentée par Me [PERSON_1], avocat au barreau de Lyon."},
      {"Bonjour M. Dupont,\nmerci.", "Bonjour M. [PERSON_1],\nmerci."},
  };
  for (const Caso& c : kCasos)
    prueba::en_un_hilo_nuevo([&] { EXPECT_EQ(salida_tapada(c.texto), c.tapado) << c.texto; });
}

}  // namespace
}  // namespace motor
