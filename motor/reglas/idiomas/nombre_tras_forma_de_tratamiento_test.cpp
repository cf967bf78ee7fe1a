#include "motor/reglas/idiomas/nombre_tras_forma_de_tratamiento.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"

namespace motor {
namespace {

struct Hallado {
  std::string texto;
  uint8_t categoria;
  bool operator==(const Hallado&) const = default;
};
using Hallados = std::vector<Hallado>;

void PrintTo(const Hallado& h, std::ostream* os) { *os << '"' << h.texto << "\"/" << unsigned{h.categoria}; }

// The three rules at every token, as the pass walks them.
Hallados reglas(const std::string& texto, IdiomaDelTratamiento idioma) {
  static const auto catalogo = nuevo_catalogo_de_reglas();
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  std::vector<Tramo> tramos;
  for (size_t i = 0; i < fichas.size(); ++i) nombres_tras_formas_de_tratamiento(texto, fichas, i, idioma, *catalogo, tramos);
  Hallados r;
  for (const Tramo& t : tramos) {
    EXPECT_EQ(t.confianza, 1);
    EXPECT_EQ(t.marca, 0);
    r.push_back({texto.substr(t.inicio, t.fin - t.inicio), t.categoria});
  }
  return r;
}

constexpr uint8_t P = categoria::kPersona;

TEST(NombreTrasFormaDeTratamiento, LasReglasPortuguesas) {
  struct Caso {
    const char* texto;
    Hallados esperados;
  };
  const Caso casos[] = {
      // Rule F: a spoken form of address after an article; one name word is not enough.
      {"Falei com o tio João Silva ontem.", {{"João Silva", P}}},
      {"Falei com o tio João ontem.", {}},
      // Rule G: a written form of address; its dot is no gap of the name.
      {"Sr. João Silva", {{"João Silva", P}}},
      // A second form of address is stepped over: the name starts two tokens on.
      {"Sr. Dr. João Silva", {{"João Silva", P}}},
      // Four words at most; the connectors are stepped over but kept inside the span.
      {"Sr. Ana Beatriz Costa Lima Rocha", {{"Ana Beatriz Costa Lima", P}}},
      {"Sra. Maria da Silva", {{"Maria da Silva", P}}},
      // An initial takes ". " after it; elsewhere ". " ends the name.
      {"Sr. J. Silva", {{"J. Silva", P}}},
      {"Sr. João Silva. Costa", {{"João Silva", P}}},
      // A first word in small letters, or one of the exclusion list, opens no name.
      {"Sr. joão Silva", {}},
      {"Sr. Cliente Silva", {}},
      // A first word that opens an organisation's name gives an organisation.
      {"Sr. Grupo Ferreira", {{"Grupo Ferreira", categoria::kOrganizacion}}},
      // Rule H also reads after a letter's opening word, each rule with its own span.
      {"Prezado Sr. João Silva,", {{"João Silva", P}, {"João Silva", P}}},
  };
  for (const Caso& c : casos) EXPECT_EQ(reglas(c.texto, IdiomaDelTratamiento::kPortugues), c.esperados) << c.texto;
}

TEST(NombreTrasFormaDeTratamiento, LasReglasItalianas) {
  struct Caso {
    const char* texto;
    Hallados esperados;
  };
  const Caso casos[] = {
      // Rule F after an elided article.
      {"Ho parlato con l'avvocato Marco Rossi.", {{"Marco Rossi", P}}},
      // Italian has no second form of address: a title after "Sig." opens a phrase of the
      // first pass-A table and no name is read from it.
      {"Sig. Dott Marco Rossi", {}},
      {"Sig. Marco Rossi", {{"Marco Rossi", P}}},
      // Portuguese words are no Italian triggers.
      {"Sr. Marco Rossi", {}},
  };
  for (const Caso& c : casos) EXPECT_EQ(reglas(c.texto, IdiomaDelTratamiento::kItaliano), c.esperados) << c.texto;
}

}  // namespace
}  // namespace motor
