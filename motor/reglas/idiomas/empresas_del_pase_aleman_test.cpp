#include <gtest/gtest.h>

#include <string>

#include "motor/datos/codigos_de_categoria.h"
#include "motor/reglas/idiomas/pase_aleman_de_prueba.h"

namespace motor {
namespace {

using pruebas::tramos_del_pase_aleman;

std::string empresas(const std::string& texto) { return tramos_del_pase_aleman(texto, categoria::kOrganizacion); }

TEST(EmpresasDelPaseAleman, SiglasSocietarias) {
  const struct {
    std::string texto, esperado;
  } casos[] = {
      {"Die Rechnung kam von Müller GmbH gestern.", "237:1:Müller GmbH"},
      {"Wir arbeiten mit der Firma Müller GmbH zusammen.", "237:1:Müller GmbH"},
      {"Mieterin Weber OHG zahlt.", "237:1:Weber OHG"},
      {"Die GmbH zahlt.", ""},                    // only words that make no name: no span
      {"Bei Der GmbH zahlt man.", ""},
      {"Wir sind eine gmbh.", ""},                // the acronym in small letters
      {"Hansa Schmidt KGaA meldet.", "237:1:Hansa Schmidt KGaA"},
      // The capitalised noun and the preposition of the sentence stay outside the name.
      {"Der Auftrag an Müller GmbH ging raus.", "237:1:Müller GmbH"},
      {"Die Rechnung Weber GmbH ist da.", "237:1:Weber GmbH"},
      // Two names joined by "&" are one company.
      {"Vertrag mit Müller & Söhne GmbH geschlossen.", "237:1:Müller & Söhne GmbH"},
  };
  for (const auto& c : casos) EXPECT_EQ(empresas(c.texto), c.esperado) << c.texto;
}

TEST(EmpresasDelPaseAleman, AgTrasDosPalabrasDeLista) {
  const struct {
    std::string texto, esperado;
  } casos[] = {
      {"Vertrag bei der Firma Siemens AG unterzeichnet.", "237:1:Siemens AG"},
      // C2 and the walk back from AG to the head noun Textil find the same name.
      {"Vertrag mit der Firma Hansa Textil AG geschlossen.", "237:1:Hansa Textil AG|237:1:Hansa Textil AG"},
      {"Vertrag mit der Firma  Hansa  AG geschlossen.", "237:1:Hansa  AG"},  // two spaces are a gap too
      {"Wir kaufen Aktien der Siemens AG.", ""},      // no role word before the name
      {"Wir kaufen Siemens AG Aktien.", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(empresas(c.texto), c.esperado) << c.texto;
}

TEST(EmpresasDelPaseAleman, FormaCortaTrasCabeza) {
  const struct {
    std::string texto, esperado;
  } casos[] = {
      {"Müller Maschinenbau GmbH", "237:1:Müller Maschinenbau GmbH|237:1:Müller Maschinenbau GmbH"},
      {"Mitglied im Sportverein Grün-Weiß e.V. seit Jahren.", "237:1:Sportverein Grün-Weiß e.V."},
      {"Mitglied im Sportverein Grün-Weiß EV seit Jahren.", ""},   // EV holds no dot
      {"Spende an den Verein der Freunde des Museums e.V. Berlin.", "237:1:Verein der Freunde des Museums e.V."},
      // Words between the head noun and the form: e.V. takes them, gGmbH needs the head
      // noun right before it (the generic ending still takes the word before gGmbH).
      {"Gesellschaft für Jugendhilfe e.V.", "237:1:Gesellschaft für Jugendhilfe e.V."},
      {"Gesellschaft für Jugendhilfe gGmbH", "237:1:Jugendhilfe gGmbH"},
      {"Förderkreis Musik e.V. lädt ein", "237:1:Förderkreis Musik e.V."},
      // A head noun alone is no name.
      {"Der Verein e.V. lädt ein.", ""},
      // A line break between the word before the form and the form.
      {"Sportverein Grün-Weiß\ne.V.", ""},
      {"Hansa Gesellschaft mit beschränkter Haftung", "237:1:Hansa Gesellschaft|237:1:Hansa Gesellschaft mit beschränkter Haftung"},
  };
  for (const auto& c : casos) EXPECT_EQ(empresas(c.texto), c.esperado) << c.texto;
}

TEST(EmpresasDelPaseAleman, NombresConGuion) {
  const struct {
    std::string texto, esperado;
  } casos[] = {
      {"Lieferung durch Schmidt-Logistik morgen.", "237:1:Schmidt-Logistik"},
      {"Lieferung durch Müller-Bau morgen.", "237:1:Müller-Bau"},
      {"Lieferung durch Meyer-Schulz-Bau morgen.", ""},    // the part after the first hyphen is no company noun
      {"Lieferung durch Ab-Logistik morgen.", ""},         // a piece of two letters
      {"Lieferung durch Online-Logistik morgen.", ""},     // an ordinary word as a piece
      {"Lieferung durch Schmidt-Kunde morgen.", ""},       // no company noun at the end
      {"Die Haupt--Logistik", ""},
  };
  for (const auto& c : casos) EXPECT_EQ(empresas(c.texto), c.esperado) << c.texto;
}

TEST(EmpresasDelPaseAleman, TiposDeSociedadYOtrasFormas) {
  const struct {
    std::string texto, esperado;
  } casos[] = {
      {"Gefördert von der Robert Bosch Stiftung.", "237:1:Robert Bosch Stiftung"},
      {"Vertrag mit Müller Gesellschaft mbH heute.", "237:1:Müller Gesellschaft mbH|237:1:Müller Gesellschaft mbH"},
      {"Die Weber KG zahlt.", ""},                                    // a bare KG
      {"Auftrag an Müller GmbH & Co. KG erteilt.", "237:1:Müller GmbH|237:1:Müller GmbH & Co. KG"},
      {"Auftrag an Müller UG (haftungsbeschränkt) erteilt.", "237:1:Müller UG (haftungsbeschränkt)"},
      {"Beitritt zur Raiffeisen eG heute.", "237:1:Raiffeisen eG"},
      {"Inhaber Schmidt e.K. zahlt.", "237:1:Schmidt e.K."},
      {"Mitglied der Raiffeisen Südhessen eingetragene Genossenschaft seit 1990.",
       "237:1:Raiffeisen Südhessen eingetragene Genossenschaft"},
      {"Siemens AG", ""},
      {"Die Hansa Versicherungsverein auf Gegenseitigkeit zahlt.", "237:1:Hansa Versicherungsverein auf Gegenseitigkeit"},
  };
  for (const auto& c : casos) EXPECT_EQ(empresas(c.texto), c.esperado) << c.texto;
}

}  // namespace
}  // namespace motor
