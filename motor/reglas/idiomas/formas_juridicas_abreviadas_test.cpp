#include "motor/reglas/idiomas/formas_juridicas_abreviadas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/datos/codigos_de_categoria.h"

namespace motor {
namespace {

using R = ReglaDeForma;

// A German-like list: GmbH takes the full stop after it, OHG does not.
constexpr FormaJuridicaAbreviada kAlemanas[] = {
    {"gmbh", R::NoTodaEnMinusculas, true},
    {"ohg", R::EnMayusculasSinPunto, false},
    {"kg", R::EnMayusculasSinPunto, false},
    {"ek", R::ConPunto, true},
};

// The organisation spans found at every token, as texts.
std::vector<std::string> empresas(std::string_view texto, size_t max_tokens = 4) {
  const auto fichas = palabras_del_texto(texto);
  std::vector<Tramo> tramos;
  for (size_t i = 0; i < fichas.size(); ++i) forma_juridica_abreviada(texto, fichas, i, kAlemanas, max_tokens, tramos);
  std::vector<std::string> r;
  for (const Tramo& t : tramos) {
    EXPECT_EQ(t.categoria, categoria::kOrganizacion);
    EXPECT_EQ(t.confianza, 1);
    r.emplace_back(texto.substr(t.inicio, t.fin - t.inicio));
  }
  return r;
}

using Textos = std::vector<std::string>;

TEST(FormasJuridicasAbreviadas, FormaYSuNombre) {
  // The full stop joins the span only where the entry asks for it.
  EXPECT_EQ(empresas("Vertrag mit M\u00fcller Bau, GmbH. Danach"), Textos{"M\u00fcller Bau, GmbH."});
  EXPECT_EQ(empresas("Vertrag mit M\u00fcller Bau, OHG. Danach"), Textos{"M\u00fcller Bau, OHG"});
  EXPECT_EQ(empresas("Vertrag mit M\u00fcller Bau GMBH"), Textos{"M\u00fcller Bau GMBH"});
  // Case rules: small letters refused under rule 0; a full stop needed under rule 1 and
  // refused under rule 2.
  EXPECT_EQ(empresas("mit M\u00fcller Bau gmbh"), Textos{});
  EXPECT_EQ(empresas("mit Hans Meier e.K. in Ulm"), Textos{"Hans Meier e.K."});
  EXPECT_EQ(empresas("mit Hans Meier eK in Ulm"), Textos{});
  EXPECT_EQ(empresas("mit M\u00fcller Bau K.G."), Textos{});
  EXPECT_EQ(empresas("mit M\u00fcller Bau Kg"), Textos{});
  // A name of particles and capitalised runs, within the token budget.
  EXPECT_EQ(empresas("die Gesellschaft f\u00fcr Anlagenbau GmbH", 4), Textos{"Gesellschaft f\u00fcr Anlagenbau GmbH"});
  EXPECT_EQ(empresas("die Gesellschaft f\u00fcr Anlagenbau GmbH", 2), Textos{"Anlagenbau GmbH"});
  // No separator the list knows, or no name before the form: nothing.
  EXPECT_EQ(empresas("mit M\u00fcller Bau; GmbH"), Textos{});
  EXPECT_EQ(empresas("die neue GmbH"), Textos{});
  // Eight bytes, or a digit first, is never an abbreviation.
  EXPECT_EQ(empresas("Hans Meier GmbHxxxx"), Textos{});
  EXPECT_EQ(empresas("Hans Meier 1GmbH"), Textos{});
}

TEST(FormasJuridicasAbreviadas, SiglasAlPrincipioDeLinea) {
  EXPECT_EQ(empresas("ACME & CO KG"), Textos{"ACME & CO KG"});
  EXPECT_EQ(empresas("Liste:\n1 - ACME & CO KG"), Textos{"ACME & CO KG"});
  EXPECT_EQ(empresas("Liste:\n  (2) ACME NORD KG"), Textos{"ACME NORD KG"});
  // A joining word in capitals joins acronyms, but opens no name.
  EXPECT_EQ(empresas("SMITH UND JONES KG"), Textos{"SMITH UND JONES KG"});
  // Away from a line start only acronyms join; a label in capitals is left out.
  EXPECT_EQ(empresas("Vertrag TEL ACME KG"), Textos{"ACME KG"});
  EXPECT_EQ(empresas("TEL ACME KG"), Textos{"ACME KG"});
  // Unbalanced brackets shorten the name to the first token from which they balance.
  EXPECT_EQ(empresas("ACME (NORD KG"), Textos{"NORD KG"});
  EXPECT_EQ(empresas("ACME (NORD) SUD KG"), Textos{"ACME (NORD) SUD KG"});
  // Too many acronyms for the budget: the stricter walk keeps the last ones.
  EXPECT_EQ(empresas("AA BB XX DD EE KG", 3), Textos{"XX DD EE KG"});
}

TEST(FormasJuridicasAbreviadas, PiezasSueltas) {
  EXPECT_TRUE(es_sigla_de_nombre("ACME", 0, 4));
  EXPECT_FALSE(es_sigla_de_nombre("IVA", 0, 3));
  EXPECT_FALSE(es_sigla_de_nombre("Acme", 0, 4));
  EXPECT_TRUE(es_palabra_de_enlace("AND"));
  EXPECT_TRUE(es_palabra_de_enlace("Und"));
  EXPECT_FALSE(es_palabra_de_enlace("ACME"));
  EXPECT_EQ(recortar_dos_caracteres("--Ana-Mar\u00eda \u2013", U'-', U'\u2013'), "Ana-Mar\u00eda ");
  EXPECT_EQ(recortar_dos_caracteres("----", U'-', U' '), "");
  const std::string_view t = "A (B) C (D";
  const auto f = palabras_del_texto(t);
  EXPECT_TRUE(parentesis_equilibrados(t, f, 0, 2));
  EXPECT_FALSE(parentesis_equilibrados(t, f, 0, 3));
  EXPECT_FALSE(parentesis_equilibrados(t, f, 1, 2));  // "B) C" closes what it never opened
}

}  // namespace
}  // namespace motor
