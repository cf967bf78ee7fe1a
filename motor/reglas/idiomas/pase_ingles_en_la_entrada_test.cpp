// The English pass on the real road: through the redaction entry point, each text on a
// thread of its own so that no earlier text's names are known; and through the language
// passes' own frame on prose of the five other languages.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/idiomas/pase_ingles.h"

namespace motor {
namespace {

std::string tapado(std::string_view texto) { return prueba::salida_tapada_en_un_hilo_nuevo(texto); }

TEST(PaseInglesEnLaEntrada, UnaCartaConRemitenteDestinatarioDireccionEmpresaYFecha) {
  const std::string carta =
      "Harbour Lights Consulting Ltd\n"
      "Flat 2, 14 Acacia Avenue\n"
      "Bristol BS8 1TH\n"
      "\n"
      "12 March 2024\n"
      "\n"
      "Dear Ms Fletcher,\n"
      "\n"
      "Thank you for your letter. Our director, Dr Alan Whitaker, will visit you on Monday.\n"
      "\n"
      "Yours sincerely,\n"
      "George Whitaker\n";
  EXPECT_EQ(tapado(carta),
            "[ORGANIZATION_1]\\n"
            "[ADDRESS_1]\\n"
            "\\n"
            "[DATE_1]\\n"
            "\\n"
            "Dear Ms [PERSON_1],\\n"
            "\\n"
            "Thank you for your letter. Our director, Dr [PERSON_2], will visit you on Monday.\\n"
            "\\n"
            "Yours sincerely,\\n"
            "[PERSON_3]\\n");
}

// A building and a town before a British postcode, with no house number, are an address
// only after an address phrase.
TEST(PaseInglesEnLaEntrada, UnBloqueSinNumeroTrasUnaFraseDeDireccion) {
  const struct {
    std::string_view texto, esperado;
  } casos[] = {
      {"Registered office: Acacia House, Bristol BS8 1TH", "Registered office: [ADDRESS_1]"},
      {"The company's registered office is Acacia House, Bristol BS8 1TH, England.",
       "The company's registered office is [ADDRESS_1], England."},
      {"We met at Acacia House, Bristol BS8 1TH.", "We met at Acacia House, Bristol BS8 1TH."},
  };
  for (const auto& c : casos) EXPECT_EQ(tapado(c.texto), c.esperado) << c.texto;
}

// Every text goes through the English pass: ordinary prose of the other five languages gets
// no span from it at all.
TEST(PaseInglesEnLaEntrada, NadaEnLaProsaDeLosOtrosIdiomas) {
  static const auto catalogo = nuevo_catalogo_de_reglas();
  const char* textos[] = {
      "Gestern waren wir mit den Kindern im Stadtpark. Das Wetter war schön, und am Abend haben wir zusammen "
      "gekocht. Die Nachbarn kamen später vorbei und brachten Kuchen mit.",
      "Hier soir, nous sommes allés au marché avec les enfants. Il faisait beau et nous avons acheté des fruits, "
      "du pain et un peu de fromage pour le dîner.",
      "Ayer fuimos al mercado con los niños. Hacía buen tiempo y compramos fruta, pan y un poco de queso para la "
      "cena. Por la tarde vinieron los vecinos a tomar café.",
      "Ieri siamo andati al mercato con i bambini. Faceva bel tempo e abbiamo comprato frutta, pane e un po' di "
      "formaggio per la cena. La sera sono venuti i vicini.",
      "Ontem fomos ao mercado com as crianças. Estava bom tempo e comprámos fruta, pão e um pouco de queijo para o "
      "jantar. À tarde vieram os vizinhos tomar café.",
  };
  for (const char* t : textos) {
    const std::string texto = t;
    std::vector<Tramo> tramos;
    detectar_en_ingles(texto, palabras_del_texto(texto), *catalogo, kTodasLasReglasDeIdioma, tramos);
    EXPECT_EQ(tramos.size(), 0u) << texto;
  }
}

}  // namespace
}  // namespace motor
