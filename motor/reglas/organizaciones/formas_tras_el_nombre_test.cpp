#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/reglas/organizaciones/organizaciones.h"
#include "motor/reglas/organizaciones/prueba_de_organizaciones.h"

namespace motor {
namespace {

using prueba::kTodos;
using prueba::halladas;
using prueba::Nombres;

// What the list holds after one step, started from the spans given by their texts.
template <typename Paso>
Nombres tras_el_paso(std::string_view texto, Paso paso, std::vector<std::pair<std::string_view, uint8_t>> previos = {}) {
  std::vector<Tramo> tramos;
  for (const auto& [t, categoria] : previos) {
    const uint64_t p = texto.find(t);
    tramos.push_back({p, p + t.size(), categoria, 1, 0});
  }
  ReconocimientoDeOrganizaciones r(texto, kTodos, tramos);
  paso(r);
  return prueba::textos_desde(texto, tramos);
}

using Caso = prueba::CasoDeNombres;

Nombres seguidas(Nombres a, const Nombres& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST(NombreYSociedad, LaFormaEscritaTrasLaComa) {
  const Caso casos[] = {
      {"Ferrox Aldama, sociedad limitada, vende.", {"Ferrox Aldama, sociedad limitada"}},
      {"Ferrox Aldama,  sociedad an\u00F3nima deportiva, vende.", {"Ferrox Aldama,  sociedad an\u00F3nima deportiva"}},
      {"Ferrox Aldama,   sociedad limitada, vende.", {}},  // three spaces
      {"Ferrox Aldama,\nsociedad limitada, vende.", {}},
      {"Ferrox Aldama,sociedad limitada, vende.", {}},
      {"Ferrox Aldama, sociedad mercantil, vende.", {}},   // no listed phrase
      {"Zalfa Zbravo Zcharlie Zdelta Zecho Zfox Zgolf Zhotel Zindia, sociedad an\u00F3nima",
       {"Zbravo Zcharlie Zdelta Zecho Zfox Zgolf Zhotel Zindia, sociedad an\u00F3nima"}},  // eight words at most
      {"de Ferrox Aldama, sociedad limitada", {"Ferrox Aldama, sociedad limitada"}},
  };
  for (const Caso& c : casos) EXPECT_EQ(halladas(c.texto), c.nombres) << c.texto;
  // Name words marked before: the range ends at the comma and wraps nothing new.
  EXPECT_EQ(tras_el_paso("Ferrox Aldama, sociedad limitada", nombre_y_sociedad, {{"Ferrox Aldama", categoria::kOrganizacion}}),
            Nombres{"Ferrox Aldama"});
}

TEST(NombreConParentesisYForma, CalificativoEntreParentesis) {
  const Caso casos[] = {
      {"Norte Digital (Iberia) GmbH", {"Norte Digital (Iberia) GmbH"}},
      {"Globex (Pty) Ltd", {"Globex (Pty) Ltd"}},
      {"Norte Digital (iberia) GmbH", {}},
      {"Norte Digital (Iberia 2) GmbH", {}},
      {"Norte Digital (Iberia)GmbH", {}},
      {"Compra de Norte Digital (Iberia) GmbH", {"Norte Digital (Iberia) GmbH"}},
      {"Alfa Norte Digital Beta (Iberia) GmbH", {"Norte Digital Beta (Iberia) GmbH"}},
      {"Norte Digital\n(Iberia) GmbH", {"Norte Digital\n(Iberia) GmbH"}},
      {"Norte Digital\n\n(Iberia) GmbH", {}},
      {"Mar\u00EDa L\u00F3pez (Iberia) GmbH", {}},  // person names only
  };
  for (const Caso& c : casos) EXPECT_EQ(tras_el_paso(c.texto, nombre_con_parentesis_y_forma), c.nombres) << c.texto;
  // An organisation span inside is replaced by the whole name; a person span blocks it.
  EXPECT_EQ(tras_el_paso("Norte Digital (Iberia) GmbH vende", nombre_con_parentesis_y_forma,
                         {{"Norte Digital", categoria::kOrganizacion}}),
            Nombres{"Norte Digital (Iberia) GmbH"});
  EXPECT_EQ(tras_el_paso("Norte Digital (Iberia) GmbH vende", nombre_con_parentesis_y_forma,
                         {{"Norte Digital", categoria::kPersona}}),
            Nombres{"Norte Digital"});
}

TEST(AliasEntreParentesis, ElNombreCortoNoElTerminoDefinido) {
  const std::string_view s = "Zorblat Digital Servicios S.L.";
  const Caso casos[] = {
      {"Zorblat Digital Servicios S.L. (NDS) vende.", {"NDS"}},
      {"Zorblat Digital Servicios S.L. (Hereinafter the Company) vende.", {}},
      {"Zorblat Digital Servicios S.L. (Nachfolgend Gesellschaft) vende.", {}},
      {"Zorblat Digital Servicios S.L. (En adelante la Sociedad) vende.", {}},
      {"Zorblat Digital Servicios S.L. (The Company) vende.", {}},
      {"Zorblat Digital Servicios S.L.,(NDS) vende.", {}},
      {"Zorblat Digital Servicios S.L., (NDS) vende.", {"NDS"}},
      {"Zorblat Digital Servicios S.L. (NDS 2020) vende.", {}},
      {"Zorblat Digital Servicios S.L. (\u201CNDS\u201D) vende.", {}},
      {"Zorblat Digital Servicios S.L. (N.D.S., S.L.) vende.", {}},
      {"Zorblat Digital Servicios S.L. (NDS) GmbH vende.", {}},     // left to the qualifier rule
      {"Zorblat Digital Servicios S.L. (NDS)2 vende.", {}},
      {"Zorblat Digital Servicios S.L. (Alfa Bravo Charlie Delta Echo) vende.", {}},
      {"Zorblat Digital Servicios S.L. (Ferrox) vende; un ferrox no.", {}},  // used in lower case
      {"Zorblat Digital Servicios S.L. (Ferrox) vende.", {"Ferrox"}},
      // Forty characters at most inside, counted as characters, not bytes; a ")" beyond
      // them, or none at all, closes nothing.
      {"Zorblat Digital Servicios S.L. (Qu\u00F6rvandelix Br\u00FCmathor Ferr\u00F6xian Zebulon) vende.",
       {"Qu\u00F6rvandelix Br\u00FCmathor Ferr\u00F6xian Zebulon"}},
      {"Zorblat Digital Servicios S.L. (Qu\u00F6rvandelix Br\u00FCmathor Ferr\u00F6xian Zebulons) vende.", {}},
      {"Zorblat Digital Servicios S.L. (NDS vende.", {}},
  };
  for (const Caso& c : casos)
    EXPECT_EQ(tras_el_paso(c.texto, alias_entre_parentesis, {{s, categoria::kOrganizacion}}),
              seguidas({std::string(s)}, c.nombres))
        << c.texto;
  // The organisation's name must end in a legal form.
  EXPECT_EQ(tras_el_paso("Zorblat Digital Servicios (NDS) vende.", alias_entre_parentesis,
                         {{"Zorblat Digital Servicios", categoria::kOrganizacion}}),
            Nombres{"Zorblat Digital Servicios"});
  // The tail " de C.V." after an organisation span that ends after S.A. is passed over.
  EXPECT_EQ(tras_el_paso("Zorblat Ferrox S.A. de C.V. (NDS) vende.", alias_entre_parentesis,
                         {{"Zorblat Ferrox S.A.", categoria::kOrganizacion}}),
            (Nombres{"Zorblat Ferrox S.A.", "NDS"}));
}

}  // namespace
}  // namespace motor
