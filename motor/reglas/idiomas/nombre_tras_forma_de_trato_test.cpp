// The name after a form of address, as the Portuguese and Italian passes read it: every
// span the pass appends, in order, so that a span of another rule of the pass shows too.
#include <gtest/gtest.h>

#include <string>

#include "motor/reglas/idiomas/pase_italiano.h"
#include "motor/reglas/idiomas/pase_portugues.h"
#include "motor/reglas/idiomas/pases_latinos_de_prueba.h"

namespace motor {
namespace {

struct Caso {
  std::string texto, esperado;
};

void italiano(const std::string_view texto, std::span<const TramoDePalabra> fichas, const CatalogoDeReglas& catalogo,
              std::vector<Tramo>& tramos) {
  detectar_en_italiano(texto, fichas, catalogo, tramos, false);
}

TEST(NombreTrasFormaDeTrato, EnElPasePortugues) {
  const Caso casos[] = {
      // Rule F: a spoken form of address after an article; one name word is not enough.
      {"Falei com o tio João Silva ontem.", "236:1:João Silva"},
      {"Falei com o tio João ontem.", ""},
      // A title after the form of address opens no name: rule F would read "Dr João
      // Silva" from the word after "Sr.", rule G steps over the title.
      {"Falei com o Sr. Dr João Silva ontem.", "236:1:João Silva"},
      {"Sr. Dr. João Silva", "236:1:João Silva"},
      // Four words at most; connectors are stepped over but stay inside the span.
      {"Sr. Ana Beatriz Costa Lima Rocha", "236:1:Ana Beatriz Costa Lima"},
      {"Sra. Maria da Silva", "236:1:Maria da Silva"},
      // An initial takes ". " after it; anywhere else ". " ends the name.
      {"Sr. J. Silva", "236:1:J. Silva"},
      {"Sr. João Silva. Costa", "236:1:João Silva"},
      // A first word in small letters, of the exclusion list, or a field label's word as
      // written opens no name.
      {"Sr. joão Silva", ""},
      {"Sr. Cliente Silva", ""},
      {"Sr. Nome Apelido", ""},
      // A first word that opens an organisation's name gives an organisation. Rule G also
      // asks the profile's word sets, whose common words hold the heads of organisation
      // names: after "Sr." the same words give nothing.
      {"o senhor Grupo Ferreira", "237:1:Grupo Ferreira"},
      {"Sr. Grupo Ferreira", ""},
      // Rules G and H read after a letter's opening word; the same name is appended once.
      {"Prezado Sr. João Silva,", "236:1:João Silva"},
      // Rules G and H ask the profile's word sets of every name word, rule F does not: a
      // job title after the name stays outside it only after a written form of address.
      {"Sr. João Silva Gerente", "236:1:João Silva"},
      {"o tio João Silva Gerente", "236:1:João Silva Gerente"},
      {"Sra. Secretaria Ana Reis", ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(tramos_del_pase(detectar_en_portugues, c.texto), c.esperado) << c.texto;
}

TEST(NombreTrasFormaDeTrato, EnElPaseItaliano) {
  const Caso casos[] = {
      // Rule F after an elided article.
      {"Ho parlato con l'avvocato Marco Rossi.", "236:1:Marco Rossi"},
      // A second title after "Sig." opens a phrase of the titles table: no name is read
      // from it, and the title stays outside whatever the other rules read.
      {"Ho incontrato il Sig. Avv Marco Rossi ieri.", ""},
      {"Sig. Dott Marco Rossi", ""},
      {"Sig. Marco Rossi", "236:1:Marco Rossi"},
      {"Sig. Cognome Nome", ""},
      // Portuguese forms of address are no Italian triggers.
      {"Sr. Marco Rossi", ""},
  };
  for (const Caso& c : casos) EXPECT_EQ(tramos_del_pase(italiano, c.texto), c.esperado) << c.texto;
}

}  // namespace
}  // namespace motor
