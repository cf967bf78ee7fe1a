#include "motor/reglas/idiomas/pase_aleman.h"

#include <gtest/gtest.h>

#include <string>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/reglas/idiomas/pase_aleman_de_prueba.h"
#include "motor/reglas/idiomas/reglas_del_pase_aleman.h"

namespace motor {
namespace {

using pruebas::tramos_del_pase_aleman;

// The memory of the last answers tells texts apart by every byte: two texts of one length
// that share their first eight bytes share a slot, and each is asked again once the other
// took it; a text too long for a slot is asked every time.
TEST(MemoriaDeRespuestas, CadaTextoGuardaSuPropiaRespuesta) {
  MemoriaDeRespuestas memoria;
  int preguntas = 0;
  const auto pregunta = [&](std::string_view t) {
    ++preguntas;
    return t.back() == 'a';
  };
  const std::string larga(31, 'a');
  const struct {
    std::string_view texto;
    bool si;
    int preguntas;  // asked so far
  } casos[] = {
      {"Hauptstrasse", false, 1}, {"Hauptstrassa", true, 2}, {"Hauptstrassa", true, 2}, {"Hauptstrasse", false, 3},
      {"Bahn", false, 4},         {"Bahna", true, 5},        {"Bahn", false, 5},        {"Bahna", true, 5},
      {"Strassea", true, 6},      {"Strassea", true, 6},     {larga, true, 7},          {larga, true, 8},
  };
  for (const auto& c : casos) {
    EXPECT_EQ(memoria.preguntar(c.texto, pregunta), c.si) << c.texto;
    EXPECT_EQ(preguntas, c.preguntas) << c.texto;
  }
}

// Read at once from inside a text, the first bytes of a word are those read one by one:
// the bytes of the text past the word are masked off, at every length up to and past eight
// and wherever the word ends, the text's last byte included.
TEST(MemoriaDeRespuestas, LosPrimerosBytesNoLeenMasAllaDeLaPalabra) {
  const std::string texto = "Hauptbahnhofstrasse 12";
  const char* fin = texto.data() + texto.size();
  for (size_t desde = 0; desde < texto.size(); ++desde)
    for (size_t largo = 0; desde + largo <= texto.size() && largo <= 10; ++largo) {
      const std::string_view w(texto.data() + desde, largo);
      EXPECT_EQ(primeros_ocho_bytes(w, fin), primeros_ocho_bytes(w)) << desde << " " << largo;
    }
  // A word and the same word with the next byte of the text stay apart in the memory.
  MemoriaDeRespuestas memoria;
  const auto termina_en_n = [](std::string_view t) { return t.back() == 'n'; };
  const std::string_view bahn(texto.data() + 5, 4), bahnh(texto.data() + 5, 5);
  EXPECT_TRUE(memoria.preguntar(bahn, termina_en_n, fin));
  EXPECT_FALSE(memoria.preguntar(bahnh, termina_en_n, fin));
  EXPECT_TRUE(memoria.preguntar(bahn, termina_en_n, fin));
}

TEST(PaseAleman, SinPalabrasNoHallaNada) {
  EXPECT_EQ(tramos_del_pase_aleman(""), "");
  EXPECT_EQ(tramos_del_pase_aleman(" ,;\n- ./. "), "");
}

// The walk learns what a word may open once, from its bytes, and reads its neighbours at
// every occurrence: a word first met where no rule fires opens its rule further on, a word
// at the text's end or before the wrong byte opens none, and a word that opens with a byte
// past ASCII is read like any other.
TEST(PaseAleman, CadaAparicionDeUnaPalabraLeeSusVecinas) {
  pruebas::comprobar_pase_aleman({
      {"Frau Schneider kommt. Sehr geehrte Frau Schneider,\nwir", "236:1:Schneider"},
      {"Sehr geehrte Frau Schneider", ""},
      {"Sehr geehrte Frau Schneider!", ""},
      {"Sehr geehrter Herr \xC3\x96zt\xC3\xBCrk,", "236:1:\xC3\x96zt\xC3\xBCrk|236:1:\xC3\x96zt\xC3\xBCrk"},
      {"Hauptstra\xC3\x9F" "e und Hauptstra\xC3\x9F" "e 5", "238:2:Hauptstra\xC3\x9F" "e 5"},
      {"Hauptstra\xC3\x9F" "e", ""},
      {"Hauptstra\xC3\x9F" "e 12345", ""},
      {"\xC3\x9C" "berseeallee 10", "238:2:\xC3\x9C" "berseeallee 10"},
      {"Anschrift Anschrift: Unter den Linden 77", "238:2:Unter den Linden 77"},
      {"Datum und Datum 12.03.2024", "235:1:12.03.2024"},
      {"Datum: 12.03.2024", "235:1:12.03.2024"},
      {"Datum", ""},
      {"Montag und Montag am 5. M\xC3\xA4rz 2024", "235:1:5. M\xC3\xA4rz 2024"},
      {"der Mieter kam, der Mieter Hans Weber", "236:1:Hans Weber"},
      {"Gr\xC3\xBC\xC3\x9F" "en Sie Hans. Mit freundlichen Gr\xC3\xBC\xC3\x9F" "en\nHans M\xC3\xBCller", "236:1:Hans M\xC3\xBCller"},
      {"Mit freundlichen Gr\xC3\xBC\xC3\x9F" "en", ""},
  });
}

// Every pass runs on every text: the German rules start at German legal forms, forms of
// address, closing formulas and street words, and find nothing in the other languages'
// letters, with their companies, addresses, dates and names.
TEST(PaseAleman, CallaEnLosOtrosIdiomas) {
  const std::string textos[] = {
      // English
      R"(Dear Mr Thompson,

Thank you for your letter of 3 March 2024. Our partner Global Logistics Ltd will deliver the parts to 221B Baker Street, London NW1 6XE. Please call Sarah Jones at the Manchester office; the meeting is on Monday at 10 am in Room 12.

Kind regards,
James Wilson
Senior Manager, Acme Holdings plc
)",
      // Spanish
      R"(Estimada Sra. García:

Le escribimos en nombre de Construcciones López S.L., con domicilio en Calle Mayor 15, 28013 Madrid. El contrato firmado el 14 de marzo de 2025 con el Banco de Crédito Local S.A. sigue vigente. Puede contactar con Juan Pérez en la oficina de Valencia, planta 3.

Atentamente,
María Fernández
)",
      // French
      R"(Madame Dupont,

Nous vous remercions de votre courrier du 12 février 2024. La société Transports Martin SARL livrera la commande au 15 rue de la République, 69002 Lyon. Monsieur Bernard vous attend le lundi 4 mars à la salle 3.

Veuillez agréer, Madame, l'expression de nos salutations distinguées.
Pierre Lefèvre
)",
      // Italian
      R"(Gentile Dott.ssa Rossi,

la ringraziamo per la sua lettera del 5 marzo 2024. La ditta Costruzioni Bianchi S.r.l. consegnerà il materiale in Via Roma 12, 00184 Roma. Il signor Marco Verdi la aspetta in ufficio, stanza 4.

Cordiali saluti,
Giulia Esposito
)",
      // Portuguese
      R"(Prezada Senhora Almeida,

Agradecemos a sua carta de 7 de março de 2024. A empresa Transportes Costa Lda. entregará a encomenda na Rua Augusta 25, 1100-048 Lisboa. O senhor João Silva aguarda-a no escritório, sala 2.

Com os melhores cumprimentos,
Ana Ferreira
)",
  };
  for (const std::string& t : textos) EXPECT_EQ(tramos_del_pase_aleman(t), "") << t;
}

// The JSON text of a value: line feeds and quotes escaped, as the answer writes them.
std::string en_json(std::string_view t) {
  std::string r;
  for (const char c : t) {
    if (c == '\n')
      r += "\\n";
    else if (c == '"')
      r += "\\\"";
    else
      r += c;
  }
  return r;
}

// A German business letter through the engine: the sender's and the addressee's company,
// street and postcode lines, the people (form of address, salutation, customer, signer),
// the companies in the text and the dates are covered; the nouns of the letter stay.
TEST(PaseAleman, CartaDeNegociosPorElMotor) {
  prueba::en_un_hilo_nuevo([] {
    const std::string carta = R"(Bauer Holzbau GmbH
Berliner Straße 12
10115 Berlin

An Herrn Weber
Lindenweg 3a
80331 München

Berlin, den 5. März 2024

Sehr geehrter Herr Weber,

vielen Dank für Ihre Anfrage vom 01.03.2024. Die Lieferung der Ersatzteile übernimmt die Firma Schmidt-Logistik. Der Vertrag mit der Müller GmbH & Co. KG bleibt bestehen, ebenso die Mitgliedschaft im Sportverein Grün-Weiß e.V.

Unsere Kundin Anna Schneider, geb. 12.04.1980, hat die Rechnung bereits erhalten.

Mit freundlichen Grüßen
Hans Müller
)";
    const std::string esperado = R"([ORGANIZATION_1]
[ADDRESS_1]
[ADDRESS_2]

An Herrn [PERSON_1]
[ADDRESS_3]
[ADDRESS_4]

Berlin, den [DATE_1]

Sehr geehrter Herr [PERSON_1],

vielen Dank für Ihre Anfrage vom [DATE_2]. Die Lieferung der Ersatzteile übernimmt die Firma [ORGANIZATION_2]. Der Vertrag mit der [ORGANIZATION_3] bleibt bestehen, ebenso die Mitgliedschaft im [ORGANIZATION_4]

Unsere Kundin [PERSON_2], geb. [DATE_3], hat die Rechnung bereits erhalten.

Mit freundlichen Grüßen
[PERSON_3]
)";
    const std::string json = prueba::tomar(motor_tapar(prueba::bytes(carta), carta.size())).value_or("<null>");
    const std::string cola = ",\"output\":\"" + en_json(esperado) + "\"}";
    ASSERT_GE(json.size(), cola.size());
    EXPECT_EQ(json.substr(json.size() - cola.size()), cola);
  });
}

}  // namespace
}  // namespace motor
