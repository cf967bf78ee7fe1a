#include <gtest/gtest.h>

#include <string>

#include "motor/reglas/idiomas/pase_espanol.h"
#include "motor/reglas/idiomas/pase_italiano.h"
#include "motor/reglas/idiomas/pase_portugues.h"
#include "motor/reglas/idiomas/pases_latinos_de_prueba.h"

// Every pass runs on every text: the Spanish, Portuguese and Italian passes stay quiet on
// English, French and German prose, beyond what is the same in their language (a title
// that Spanish and German share).
namespace motor {
namespace {

void italiano(std::string_view texto, std::span<const TramoDePalabra> palabras, const CatalogoDeReglas& catalogo,
              std::vector<Tramo>& tramos) {
  detectar_en_italiano(texto, palabras, catalogo, tramos);
}

TEST(PasesLatinosEnOtrasLenguas, CallanEnProsaInglesaFrancesaYAlemana) {
  const struct {
    std::string texto, espanol, portugues, italiano;
  } casos[] = {
      {"Dear Mr Smith,\n"
       "Please send the signed lease for Flat 4, 22 Baker Street, London NW1 6XE to our office by Friday. Acme Holdings Ltd will pay the deposit on 3 March 2024, and the agent, Sarah Jones, can show you the garden.\n"
       "Kind regards,\n"
       "John Carter\n",
       "", "", ""},
      {"Madame, Monsieur,\n"
       "Je vous écris au sujet du dossier de Mme Claire Dubois, domiciliée 12 rue de la Paix, 75002 Paris. La société Durand SARL a signé le contrat le 5 mars 2024 ; la copie est jointe.\n"
       "Cordialement,\n"
       "Pierre Martin\n",
       "", "", ""},
      {"Sehr geehrte Frau Müller,\n"
       "bitte senden Sie die Unterlagen an die Müller Bau GmbH, Hauptstraße 5, 10115 Berlin. Der Termin mit Herrn Dr. Klaus Weber ist am 3. März 2024 um 10 Uhr.\n"
       "Mit freundlichen Grüßen\n"
       "Hans Schmidt\n",
       "236:1:Klaus Weber", "", ""},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(tramos_del_pase(detectar_en_espanol, c.texto), c.espanol) << c.texto;
    EXPECT_EQ(tramos_del_pase(detectar_en_portugues, c.texto), c.portugues) << c.texto;
    EXPECT_EQ(tramos_del_pase(italiano, c.texto), c.italiano) << c.texto;
  }
}

}  // namespace
}  // namespace motor
