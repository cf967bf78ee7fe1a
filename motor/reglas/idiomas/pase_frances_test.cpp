#include "motor/reglas/idiomas/pase_frances.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"

namespace motor {
namespace {

// Every span of the pass as "category:text", in push order, " | " between them. A run gives
// the pass the words' shapes and numbering, which must change no span: the text is read
// both ways, and their spans compared.
std::string tramos_del_pase(const std::string& texto) {
  static const auto catalogo = nuevo_catalogo_de_reglas();
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  const auto leer = [&](std::span<const FormaDePalabra> formas, const NumeracionDePalabras* numeracion) {
    std::vector<Tramo> tramos;
    detectar_en_frances(texto, fichas, *catalogo, tramos, formas, numeracion);
    std::string r;
    for (const Tramo& t : tramos) {
      EXPECT_EQ(t.confianza, 1) << texto;
      EXPECT_EQ(t.marca, 0) << texto;
      if (!r.empty()) r += " | ";
      r += std::to_string(t.categoria) + ":" + texto.substr(t.inicio, t.fin - t.inicio);
    }
    return r;
  };
  const std::vector<FormaDePalabra> formas = formas_de_las_palabras(texto, fichas);
  const NumeracionDePalabras numeracion = numerar_palabras(texto, fichas);
  const std::string r = leer({}, nullptr);
  EXPECT_EQ(leer(formas, &numeracion), r) << texto;
  return r;
}

struct Caso {
  std::string texto, esperado;
};

void comprobar(std::initializer_list<Caso> casos) {
  for (const Caso& c : casos) EXPECT_EQ(tramos_del_pase(c.texto), c.esperado) << c.texto;
}

TEST(PaseFrances, SinPalabrasNoHayNada) { comprobar({{"", ""}, {" \n\t ", ""}, {"— · —", ""}}); }

TEST(PaseFrances, FormaJuridicaCortaYNombreDeEmpresa) {
  comprobar({
      // At the text's start, a line's start or a quoted line's start, words in capitals.
      {"SARL DUPONT MARTIN livre le bois.", "237:SARL DUPONT MARTIN"},
      {"Facture\nSCI LES TILLEULS ET FILS", "237:SCI LES TILLEULS ET FILS"},
      {"> SARL DUPONT MARTIN", "237:SARL DUPONT MARTIN"},
      {"SARL Dupont Martin", ""},
      // Forms of other first letters, a form written with an accent, and words that open
      // none of them though their first letter and length are a form's.
      {"GIE DUPONT MARTIN", "237:GIE DUPONT MARTIN"},
      {"SELARL DUPONT MARTIN", "237:SELARL DUPONT MARTIN"},
      {"Sàrl DUPONT MARTIN", "237:Sàrl DUPONT MARTIN"},
      {"SRL DUPONT MARTIN", ""},
      {"SSN DUPONT MARTIN", ""},
      // The forms are written as the list writes them.
      {"Gie DUPONT MARTIN", ""},
      {"S.L DUPONT MARTIN", ""},
      // Mid-line only after a word that introduces the form, which then takes capitalised
      // words too; "société" joins the span.
      {"Nous avons rencontré SARL DUPONT MARTIN hier.", ""},
      {"Le contrat lie la SARL DUPONT MARTIN et le client.", "237:SARL DUPONT MARTIN"},
      {"Le contrat lie la société SAS Dupont Frères.", "237:société SAS Dupont Frères"},
      {"l'EURL Morel Bois vend.", "237:EURL Morel Bois"},
      // Four name words at most.
      {"SAS ALPHA BETA GAMMA DELTA EPSILON", "237:SAS ALPHA BETA GAMMA DELTA"},
  });
}

TEST(PaseFrances, FormaJuridicaEscritaConSuNombre) {
  comprobar({
      {"Acte de la société civile immobilière Les Tilleuls du Parc.", "237:Les Tilleuls du Parc"},
      {"Société Civile Immobilière du Parc Monceau, au capital de 1000 euros.",
       "237:Société Civile Immobilière du Parc Monceau"},
      {"Le MOULIN, société civile immobilière, représentée par son gérant.", "237:Le MOULIN"},
      // Unaccented, the form's first word has seven bytes, the fewest its rule reads, and its
      // last word is ASCII too.
      {"Acte de la societe civile immobiliere Les Tilleuls du Parc.", "237:Les Tilleuls du Parc"},
      {"Societe Civile Immobiliere du Parc Monceau, au capital de 1000 euros.",
       "237:Societe Civile Immobiliere du Parc Monceau"},
      // Without the written-out form somewhere in the text the article opens nothing.
      {"Le MOULIN tourne.", ""},
  });
}

TEST(PaseFrances, EmpresaQueTerminaEnSuSigla) {
  comprobar({
      {"Le client Dupont Bois SARL paie.", "237:Dupont Bois SARL"},
      {"Le client Dupont Bois Sarl paie.", "237:Dupont Bois Sarl"},
      {"Le client Dupont Bois S.A.R.L. paie.", "237:Dupont Bois S.A.R.L."},
      {"Le client Dupont Bois SAS paie.", "237:Dupont Bois SAS"},
      // "SAS" and "SCI" count only in capitals without dots.
      {"Le client Dupont Bois S.A.S. paie.", ""},
      {"Le client Dupont Bois Sas paie.", ""},
  });
}

TEST(PaseFrances, NombreTrasUnSaludo) {
  comprobar({
      {"Bonjour Claire,\nmerci.", "236:Claire"},
      {"Chère Marie Dubois,\nmerci.", "236:Marie Dubois"},
      {"Bonjour à tous,\nmerci.", ""},
      // A plural greeting needs more than one name word.
      {"Chers Paul,\nmerci.", ""},
      // Only at a line start.
      {"Il dit bonjour Claire.", ""},
      // An honorific after the greeting is left to the honorific rule.
      {"Bonjour M. Dupont,", "236:Dupont"},
  });
}

TEST(PaseFrances, NombresTrasUnRotuloDeNombre) {
  comprobar({
      {"Nom : Martin\nPrénom : Claire", "236:Martin | 236:Claire"},
      // The three-word label and its last word are labels of their own: both rules read.
      {"Nom et prénom : Paul Girard, Anne Roux",
       "236:Paul Girard | 236:Anne Roux | 236:Paul Girard | 236:Anne Roux"},
      {"Patient : DUPONT Jean, né le 3 mai 1950", "236:DUPONT Jean | 235:3 mai 1950"},
      // The name must stand on the label's line.
      {"Nom :\nPaul Girard", ""},
      // A name followed by a colon is the next label, and ends the list.
      {"Nom : Paul Girard, Anne Roux: présente", "236:Paul Girard"},
  });
}

TEST(PaseFrances, NombreTrasUnTratamiento) {
  comprobar({
      {"Madame Sophie Lefèvre habite ici.", "236:Sophie Lefèvre"},
      {"M. de Villepin écrit.", "236:de Villepin"},
      {"Mme Claire Petit (Clairette) arrive.", "236:Claire Petit"},
      {"M. Jean DUPONT (Jeannot) arrive.", "236:Jean DUPONT | 236:Jeannot"},
      // After a forename M. is an initial; two honorifics in a row name no one.
      {"Jean M. Dupont arrive.", ""},
      {"Mme Mme Dupont", ""},
      // A word read again where its rule holds, after it was read where the rule did not.
      {"Mme Mme Dupont, puis Mme Claire Petit arrive.", "236:Claire Petit"},
  });
}

TEST(PaseFrances, NombreTrasUnTituloProfesional) {
  comprobar({
      // "Me" is an honorific too: the honorific rule reads the name first.
      {"représentée par Me Dubois, avocat au barreau de Lyon.", "236:Dubois | 236:Dubois"},
      {"Me Dubois dit.", "236:Dubois"},
      {"Mes Dubois et Martin, avocats.", "236:Dubois | 236:Dubois | 236:Martin"},
      // "Pr" at the end of a text needs the word before it.
      {"le Pr Martin", "236:Martin | 236:Martin"},
      {"Pr Martin", "236:Martin"},
      {"Pr Martin, chef de service.", "236:Martin | 236:Martin"},
  });
}

TEST(PaseFrances, NombreTrasUnaPalabraDeFuncion) {
  comprobar({
      {"le directeur Paul Girard signe.", "236:Paul Girard"},
      {"la présidente Anne Roux signe.", "236:Anne Roux"},
      {"le responsable J. Morel signe.", "236:J. Morel"},
      {"le Directeur Général signe.", ""},
      {"Conseiller Clientèle", ""},
      // After a determiner and a professional's noun, one word is not enough.
      {"mon avocat Morel signe.", ""},
      {"mon avocat Jean Morel signe.", "236:Jean Morel"},
      {"le sieur Jean de La Motte comparait.", "236:Jean de La Motte"},
      {"le sieur J. Morel comparait.", "236:J. Morel"},
      {"le sieur Morel comparait.", ""},
  });
}

TEST(PaseFrances, FirmanteTrasFaitA) {
  comprobar({
      {"Fait à Lyon, le 12 mars 2024.\nClaire Petit", "235:12 mars 2024 | 236:Claire Petit"},
      {"Fait à Lyon le 12/03/2024. Claire Petit", "235:12/03/2024 | 236:Claire Petit"},
      // No digit on the line: no dated line, no signer.
      {"Fait à Lyon.\nClaire Petit", ""},
      // The whole candidate must be the name.
      {"Fait à Lyon, le 12 mars 2024.\nClaire Petit directrice", "235:12 mars 2024"},
      // A signer holding a legal form is a company, not a person.
      {"Fait à Lyon, le 12 mars 2024.\nDupont Sarl", "235:12 mars 2024 | 237:Dupont Sarl"},
      {"Fait à Lyon le 12/03/2024. Martin Gmbh", "235:12/03/2024"},
  });
}

TEST(PaseFrances, NombresEnUnaListaRotulada) {
  comprobar({
      {"Présents : Claire Petit, Paul Girard,\nAnne Roux, M. Luc Bernard",
       "236:Claire Petit | 236:Paul Girard | 236:Anne Roux | 236:Luc Bernard"},
      // A line without a comma ends the value: a name running onto it is none.
      {"Présents : Claire Petit, Paul\nGirard", "236:Claire Petit"},
  });
}

TEST(PaseFrances, CallesYCodigosPostales) {
  comprobar({
      {"15 rue de la République, 69002 Lyon", "238:15 rue de la République | 238:69002 Lyon"},
      {"3 place de la Mairie", "238:3 place de la Mairie"},
      {"12bis chemin des Vignes", "238:12bis chemin des Vignes"},
      // These street words are ordinary nouns without a house number; five digits are none.
      {"place de la Concorde", ""},
      {"12345 chemin des Vignes", ""},
      // Without a number the street word stays outside; a number after the name joins it.
      {"avenue Victor Hugo", "238:Victor Hugo"},
      {"rue de la Loi 16, Bruxelles", "238:de la Loi 16"},
      // A postcode needs an address word before it on its line, and cannot begin with 00 or 99.
      {"Il a payé 69002 Lyon.", ""},
      {"2 rue Haute, 00123 Lyon", "238:2 rue Haute"},
      {"2 rue Haute, 99123 Lyon", "238:2 rue Haute"},
      {"rue Haute, 12500 Euros", "238:Haute"},
  });
}

TEST(PaseFrances, RotulosDeDireccion) {
  comprobar({
      {"Code postal : 75011", "238:75011"},
      {"Code postal : 00123", ""},
      {"CP : 99123", ""},
      {"Ville : Montpellier", "238:Montpellier"},
      {"Adresse : Chemin des Vignes 12", "238:Chemin des Vignes 12"},
      {"Adresse :\nChemin des Vignes", ""},
  });
}

TEST(PaseFrances, FechasTrasRotuloOFrase) {
  comprobar({
      {"Date de naissance : 03/05/1987", "235:03/05/1987"},
      {"Date de naissance 3 mai 1987", "235:3 mai 1987"},
      {"née le 3 mai 1987", "235:3 mai 1987"},
      // Five bytes or a line feed between label and date: none.
      {"Date de naissance :    03/05/1987", ""},
      {"Date de naissance :\n03/05/1987", ""},
      {"date 1987", ""},
      {"Date de naissance :\n03/05/1987, date de naissance : 04/06/1988", "235:04/06/1988"},
      // Labels one after another, each read with its own date, and one whose date lies past
      // the reach of a label.
      {"Date : 03/05/1987, date : 04/06/1988, née le 5 juin 1990", "235:03/05/1987 | 235:04/06/1988 | 235:5 juin 1990"},
      {"née ou date de naissance inconnue jusqu'au 03/05/1987", ""},
      {"Date de naissance, date : 03/05/1987", "235:03/05/1987"},
      {"Fait à Paris, le 3 mai 2024", "235:3 mai 2024"},
      // The phrase's first word, written out or with its accent, and words that open none.
      {"Etablie à Paris, le 3 mai 2024", "235:3 mai 2024"},
      {"Signé à Paris, le 3 mai 2024", "235:3 mai 2024"},
      {"Faite à Paris, le 3 mai 2024", ""},
      {"Fait-à Paris, le 3 mai 2024", ""},
      {"Fait", ""},
      // Mid-sentence nothing; after a comma only when a name ends there, and it is covered too.
      {"Le texte signé à Paris, le 3 mai 2024", ""},
      {"Claire Petit, fait à Paris, le 3 mai 2024", "236:Claire Petit | 235:3 mai 2024"},
      {"les documents, fait à Paris, le 3 mai 2024", ""},
  });
}

// Letters of the other languages, with their own names, companies, streets and dates: the
// French rules find nothing in them.
TEST(PaseFrances, CallaEnLosOtrosIdiomas) {
  comprobar({
      {"Dear Sarah,\nThank you for meeting Mr John Whitfield at 221 Baker Street, London NW1 6XE on 12 March 2024.\nThe director Paul Green of Acme Widgets Ltd will send the contract. Our lawyer Mary Jones agreed.\nKind regards,\nPeter Brown\nSales Manager, Brown & Sons LLC", ""},
      {"Estimada Sra. García:\nLe escribo en nombre de Construcciones Pérez S.L., con domicilio en Calle de Alcalá 45, 28014 Madrid.\nEl director Juan Martínez firmará el contrato el 14 de marzo de 2025. Nuestra abogada Ana López está de acuerdo.\nFirmado en Madrid, a 14 de marzo de 2025.\nAtentamente,\nCarlos Ruiz", ""},
      {"Sehr geehrte Frau Schneider,\nvielen Dank für Ihr Schreiben. Die Müller Bau GmbH mit Sitz in der Hauptstraße 5, 10115 Berlin, wird den Vertrag am 5. März 2024 unterzeichnen. Unser Geschäftsführer Hans Weber ist einverstanden.\nMit freundlichen Grüßen\nKlaus Becker", ""},
      {"Gentile Dott.ssa Rossi,\nle scrivo per conto della Rossi Costruzioni S.r.l., con sede in Via Roma 12, 00184 Roma. Il direttore Marco Bianchi firmerà il contratto il 3 marzo 2024. La nostra avvocata Giulia Verdi è d'accordo.\nCordiali saluti,\nLuca Neri", ""},
      {"Prezada Sra. Ana Costa,\nescrevo em nome da Construtora Silva Lda., com sede na Rua Augusta 100, 1100-053 Lisboa. O diretor João Pereira assinará o contrato em 3 de março de 2024. A nossa advogada Maria Santos concorda.\nCom os melhores cumprimentos,\nPedro Alves", ""},
  });
}

}  // namespace
}  // namespace motor
