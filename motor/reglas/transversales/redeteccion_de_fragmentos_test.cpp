#include "motor/reglas/transversales/redeteccion_de_fragmentos.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"
#include "motor/reglas/tramos_de_prueba.h"
#include "motor/reglas/transversales/fichas_de_prueba.h"
#include "motor/texto/plegado.h"

namespace motor {
namespace {

// The record of every line after the first, under the first line as label; the spans the
// German company rules append, as "[text]category/confidence ".
std::string empresas_de_los_valores(std::string_view texto, std::vector<Tramo> tramos = {}) {
  static const auto catalogo = nuevo_catalogo_de_reglas();
  const FichaDeNombre ficha = prueba::ficha_por_lineas(texto);
  const std::vector<FichaDeNombre> fichas = {ficha, ficha};  // two records naming the same values
  const size_t antes = tramos.size();
  detectar_sociedades_alemanas(texto, palabras_del_texto(texto), *catalogo, fichas, tramos);
  tramos.erase(tramos.begin(), tramos.begin() + static_cast<std::ptrdiff_t>(antes));
  return prueba::tramos_descritos(texto, tramos, /*con_confianza=*/true);
}

TEST(SociedadesAlemanas, TheCompanyRulesReadEachLabelledValueOnItsOwn) {
  struct Caso {
    std::string_view texto, esperado;
  };
  constexpr Caso kCasos[] = {
      // Each value once, the longest reading of it.
      {"Auftragnehmer\nMüller Maschinenbau GmbH\nWeber GmbH & Co. KG",
       "[Müller Maschinenbau GmbH]237/1 [Weber GmbH & Co. KG]237/1 "},
      // "AG" needs a role word before the name: the label stays out of sight.
      {"Firma\nSiemens AG", ""},
      {"Kunde\nmüller gmbh", ""},
  };
  for (const Caso& c : kCasos) EXPECT_EQ(empresas_de_los_valores(c.texto), c.esperado) << c.texto;
}

TEST(SociedadesAlemanas, AValueThatAnOrganisationSpanCoversAddsNothing) {
  const std::string_view t = "Auftragnehmer\nMüller Maschinenbau GmbH";
  EXPECT_EQ(empresas_de_los_valores(t, {{14, 21, categoria::kOrganizacion, 1, 0}}), "");
  EXPECT_EQ(empresas_de_los_valores(t, {{14, 21, categoria::kPersona, 1, 0}}), "[Müller Maschinenbau GmbH]237/1 ");
}

}  // namespace
}  // namespace motor
