#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/datos/codigos_de_categoria.h"
#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/reglas/idiomas/pase_aleman_de_prueba.h"
#include "motor/reglas/idiomas/reglas_del_pase_aleman.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

using pruebas::comprobar_pase_aleman;
using pruebas::tramos_del_pase_aleman;

// The letters and lengths the company rules may start at, and their first two letters,
// keep every exact word of a rule and every one-word entry of the lists the rules look
// words up in, for any word and for a word of letters and digits alone, at the lengths the
// rule reads.
TEST(EmpresasDelPaseAleman, LasLetrasYLargosDeEmpresaGuardanCadaForma) {
  const uint64_t* largos = largos_de_empresa_por_letra();
  const LargosPorPar& pares = pares_de_empresa_alemanes();
  const auto tiene = [&](std::string_view w) {
    const unsigned letra = (static_cast<unsigned char>(w[0]) | 0x20u) - 'a';
    const size_t n = w.size() < 63 ? w.size() : 63;
    return letra < 26 && ((largos[letra] >> n) & 1u) != 0 && ((largos[26 + letra] >> n) & 1u) != 0 &&
           pares.abre_alguna(w);
  };
  for (const std::string_view w : {"GmbH", "OHG", "KGaA", "AG", "UG", "eG", "Haftung", "Genossenschaft",
                                   "Gegenseitigkeit"})
    EXPECT_TRUE(tiene(w)) << w;
  const struct {
    const ListaVelada* lista;
    size_t desde, hasta;
  } listas[] = {{&datos::formas_cortas_tras_cabeza_aleman, 2, 6},
                {&datos::tipos_de_sociedad_aleman, 1, 200},
                {&datos::otras_formas_juridicas_aleman, 2, 10}};
  size_t leidas = 0;
  for (const auto& l : listas)
    alguna_entrada_velada(*l.lista, [&](std::string_view e) {
      if (e.empty() || !es_letra_ascii(static_cast<unsigned char>(e[0])) || e.size() < l.desde || e.size() > l.hasta ||
          !todos_los_bytes(e, [](char c) { return es_alfanumerico_ascii(static_cast<unsigned char>(c)); }))
        return false;
      std::string capital(e), mayusculas(e);
      capital[0] = a_mayuscula_ascii(capital[0]);
      for (char& c : mayusculas) c = a_mayuscula_ascii(c);
      EXPECT_TRUE(tiene(e)) << e;
      EXPECT_TRUE(tiene(capital)) << e;
      EXPECT_TRUE(tiene(mayusculas)) << e;
      ++leidas;
      return false;
    });
  EXPECT_GT(leidas, 0u);
}

TEST(EmpresasDelPaseAleman, SiglasSocietarias) {
  comprobar_pase_aleman(
      {
          {"Die Rechnung kam von Müller GmbH gestern.", "237:1:Müller GmbH"},
          {"Wir arbeiten mit der Firma Müller GmbH zusammen.", "237:1:Müller GmbH"},
          {"Mieterin Weber OHG zahlt.", "237:1:Weber OHG"},
          {"Die GmbH zahlt.", ""},  // only words that make no name: no span
          {"Bei Der GmbH zahlt man.", ""},
          {"Wir sind eine gmbh.", ""},  // the acronym in small letters
          {"Hansa Schmidt KGaA meldet.", "237:1:Hansa Schmidt KGaA"},
          // Dots between the letters; a name of the acronym's first letter closes nothing.
          {"Die Rechnung kam von Müller G.m.b.H. gestern.", "237:1:Müller G.m.b.H."},
          {"Die Rechnung kam von Müller Gil gestern.", ""},
          // The capitalised noun and the preposition of the sentence stay outside the name.
          {"Der Auftrag an Müller GmbH ging raus.", "237:1:Müller GmbH"},
          {"Die Rechnung Weber GmbH ist da.", "237:1:Weber GmbH"},
          // Two names joined by "&" are one company.
          {"Vertrag mit Müller & Söhne GmbH geschlossen.", "237:1:Müller & Söhne GmbH"},
          // A name word or a form opening with a digit: the acronym still closes the name.
          {"Vertrag mit 1A Müller GmbH geschlossen.", "237:1:Müller GmbH"},
          {"Vertrag mit Müller GmbH 2-3 Tage", "237:1:Müller GmbH"},
      },
      categoria::kOrganizacion);
}

TEST(EmpresasDelPaseAleman, AgTrasDosPalabrasDeLista) {
  comprobar_pase_aleman(
      {
          {"Vertrag bei der Firma Siemens AG unterzeichnet.", "237:1:Siemens AG"},
          // C2 and the walk back from AG to the head noun Textil find the same name.
          {"Vertrag mit der Firma Hansa Textil AG geschlossen.", "237:1:Hansa Textil AG|237:1:Hansa Textil AG"},
          {"Vertrag mit der Firma  Hansa  AG geschlossen.", "237:1:Hansa  AG"},  // two spaces are a gap too
          {"Wir kaufen Aktien der Siemens AG.", ""},                             // no role word before the name
          {"Wir kaufen Siemens AG Aktien.", ""},
      },
      categoria::kOrganizacion);
}

TEST(EmpresasDelPaseAleman, FormaCortaTrasCabeza) {
  comprobar_pase_aleman(
      {
          {"Müller Maschinenbau GmbH", "237:1:Müller Maschinenbau GmbH|237:1:Müller Maschinenbau GmbH"},
          {"Mitglied im Sportverein Grün-Weiß e.V. seit Jahren.", "237:1:Sportverein Grün-Weiß e.V."},
          {"Mitglied im Sportverein Grün-Weiß EV seit Jahren.", ""},  // EV holds no dot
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
          {"Hansa Gesellschaft mit beschränkter Haftung",
           "237:1:Hansa Gesellschaft|237:1:Hansa Gesellschaft mit beschränkter Haftung"},
      },
      categoria::kOrganizacion);
}

TEST(EmpresasDelPaseAleman, NombresConGuion) {
  comprobar_pase_aleman(
      {
          {"Lieferung durch Schmidt-Logistik morgen.", "237:1:Schmidt-Logistik"},
          {"Lieferung durch Müller-Bau morgen.", "237:1:Müller-Bau"},
          {"Lieferung durch Meyer-Schulz-Bau morgen.", ""},  // the part after the first hyphen is no company noun
          {"Lieferung durch Ab-Logistik morgen.", ""},       // a piece of two letters
          {"Lieferung durch Online-Logistik morgen.", ""},
          {"Schadenmeldung an die Kfz-Versicherung", ""},  // an insurance kind, no company   // an ordinary word as a piece
          {"Lieferung durch Schmidt-Kunde morgen.", ""},     // no company noun at the end
          {"Die Haupt--Logistik", ""},
          // A word opening with a digit is no piece of a name, however its hyphen stands.
          {"Lieferung durch 3-Logistik morgen.", ""},
          {"Lieferung durch Schmidt-Logistik, Tel. 0171-Logistik", "237:1:Schmidt-Logistik"},
      },
      categoria::kOrganizacion);
}

TEST(EmpresasDelPaseAleman, TiposDeSociedadYOtrasFormas) {
  comprobar_pase_aleman(
      {
          {"Gefördert von der Robert Bosch Stiftung.", "237:1:Robert Bosch Stiftung"},
          {"Vertrag mit Müller Gesellschaft mbH heute.", "237:1:Müller Gesellschaft mbH|237:1:Müller Gesellschaft mbH"},
          {"Die Weber KG zahlt.", ""},  // a bare KG
          {"Auftrag an Müller GmbH & Co. KG erteilt.", "237:1:Müller GmbH|237:1:Müller GmbH & Co. KG"},
          {"Auftrag an Müller UG (haftungsbeschränkt) erteilt.", "237:1:Müller UG (haftungsbeschränkt)"},
          {"Beitritt zur Raiffeisen eG heute.", "237:1:Raiffeisen eG"},
          {"Inhaber Schmidt e.K. zahlt.", "237:1:Schmidt e.K."},
          {"Mitglied der Raiffeisen Südhessen eingetragene Genossenschaft seit 1990.",
           "237:1:Raiffeisen Südhessen eingetragene Genossenschaft"},
          {"Siemens AG", ""},
          {"Die Hansa Versicherungsverein auf Gegenseitigkeit zahlt.",
           "237:1:Hansa Versicherungsverein auf Gegenseitigkeit"},
      },
      categoria::kOrganizacion);
}

// The spans the pass appends after the ones an earlier pass left in the list.
std::string tras_tramos_previos(const std::string& texto, std::vector<Tramo> tramos) {
  static const auto catalogo = nuevo_catalogo_de_reglas();
  const size_t antes = tramos.size();
  detectar_en_aleman(texto, palabras_del_texto(texto), *catalogo, tramos);
  std::string r;
  for (size_t k = antes; k < tramos.size(); ++k) {
    if (!r.empty()) r += "|";
    r += std::to_string(tramos[k].categoria) + ":" + texto.substr(tramos[k].inicio, tramos[k].fin - tramos[k].inicio);
  }
  return r;
}

TEST(EmpresasDelPaseAleman, SeAjustaALasDireccionesYEmpresasYaHalladas) {
  // The name reaches three words back from its head noun: Reederei stays outside.
  const std::string texto = "Reederei Nord Ost Hansa Gesellschaft mbH";
  const uint64_t nord = texto.find("Nord"), ost = texto.find("Ost");
  ASSERT_EQ(tras_tramos_previos(texto, {}), "237:Nord Ost Hansa Gesellschaft mbH|237:Nord Ost Hansa Gesellschaft mbH");
  // An organisation found earlier that reaches into the name is taken in.
  EXPECT_EQ(tras_tramos_previos(texto, {Tramo{0, nord + 4, categoria::kOrganizacion, 1, 0}}),
            "237:Reederei Nord Ost Hansa Gesellschaft mbH|237:Reederei Nord Ost Hansa Gesellschaft mbH");
  // One that ends before the name, or past its end, is not.
  EXPECT_EQ(tras_tramos_previos(texto, {Tramo{0, 8, categoria::kOrganizacion, 1, 0}}),
            "237:Nord Ost Hansa Gesellschaft mbH|237:Nord Ost Hansa Gesellschaft mbH");
  // The tokens an address covers stay outside the name.
  EXPECT_EQ(tras_tramos_previos(texto, {Tramo{nord, ost - 1, categoria::kDireccion, 2, 0}}),
            "237:Ost Hansa Gesellschaft mbH|237:Ost Hansa Gesellschaft mbH");
}

TEST(EmpresasDelPaseAleman, LeeLosTramosPreviosEnCualquierOrden) {
  const std::string texto = "Reederei Nord Ost Hansa Gesellschaft mbH";
  const uint64_t nord = texto.find("Nord"), ost = texto.find("Ost"), fin = texto.size();
  const auto tramo = [](uint64_t a, uint64_t b, uint8_t c) { return Tramo{a, b, c, 1, 0}; };
  // A long address that starts first holds "Nord", although a shorter one starts after it
  // and ends before; spans of other kinds over the name change nothing.
  EXPECT_EQ(tras_tramos_previos(texto, {tramo(2, 3, categoria::kDireccion), tramo(nord, fin, categoria::kPersona),
                                        tramo(0, ost - 1, categoria::kDireccion)}),
            "237:Ost Hansa Gesellschaft mbH|237:Ost Hansa Gesellschaft mbH");
  // Of the organisations, only those that reach into the name and end inside it count, and
  // the one starting first wins.
  EXPECT_EQ(tras_tramos_previos(texto, {tramo(1, fin, categoria::kOrganizacion),
                                        tramo(3, nord + 2, categoria::kOrganizacion),
                                        tramo(0, nord, categoria::kOrganizacion),
                                        tramo(2, ost, categoria::kOrganizacion),
                                        tramo(0, fin + 1, categoria::kOrganizacion)}),
            "237:eederei Nord Ost Hansa Gesellschaft mbH|237:eederei Nord Ost Hansa Gesellschaft mbH");
}

}  // namespace
}  // namespace motor
