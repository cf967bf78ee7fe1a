#include "motor/deteccion/cierre_de_las_reglas.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "motor/deteccion/orquestador.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/texto/plegado.h"

namespace motor {
namespace {

constexpr uint32_t kTodos = 0x3FF;

thread_local int g_pasos = 0;

// Whether the company-phrase step ran for a text, the step itself replaced by a counter.
bool corre_el_paso_de_frases(std::string_view texto) {
  const TablasDeEtapas t = tablas_de_etapas();
  std::vector<EtapaDeLasReglas> cierre(t.cierre.begin(), t.cierre.end());
  for (EtapaDeLasReglas& e : cierre)
    if (e.nombre == "company phrases") e.ejecutar = [](PasadaDeLasReglas&) { ++g_pasos; };
  g_pasos = 0;
  reconocer_con_etapas(texto, kTodos, perfil_por_defecto(), false, {}, false, {t.etapas, t.por_palabra, cierre});
  return g_pasos == 1;
}

// An ASCII text is searched through its bytes lowered as they are read, and a text without
// ASCII letters is first told by the bytes of its lower-cased form; whatever the way, the
// step runs exactly where that form holds a phrase.
TEST(CierreDeLasReglas, ElPasoDeFrasesDeEmpresaCorreDondeElTextoEnMinusculasLasTiene) {
  struct Caso {
    std::string_view texto;
    bool corre;
  };
  constexpr Caso kCasos[] = {
      {"acme widgets ltd", true},
      {"ACME WIDGETS LTD", true},
      {"Acme Widgets Ltd, hoy", true},
      {"AcMe WiDgEtS lTd", true},
      {"Contrato con Talleres Ruiz, S.L. desde hoy", true},
      {"Contrato con Talleres Ruiz, S.L desde hoy", false},
      {"DTL ACME WIDGETS L TD", false},
      {"123 123 123 123", false},
      {"4111 1111 1111 1111", false},
      {"AAA AAA AAA", false},
      {"x", false},
      {"M\xC3\x9CLLER & S\xC3\x96HNE", true},
      {"M\xC3\xBCller & S\xC3\xB6hn", false},
      // Without an ASCII letter, only characters whose lower case is ASCII could spell one.
      {"\xC3\xA9\xC3\xA9 123 \xC3\xA9\xC3\xA9", false},
      {"\xC3\x89\xC3\x96 \xE2\x84\xAA 12 \xC4\xB0", false},
  };
  for (const Caso& c : kCasos) {
    const std::string minusculas = minusculas_completas(c.texto);
    ASSERT_EQ(c.corre, minusculas.size() == c.texto.size() && contiene_frase_de_empresa(minusculas)) << c.texto;
    EXPECT_EQ(corre_el_paso_de_frases(c.texto), c.corre) << c.texto;
  }
}

// A long ASCII text is searched for the phrases without first being read for its bytes, and
// the search steps over most of it: a phrase is still found at the text's first and last
// byte and in any case, and one cut short by the text's end is not.
TEST(CierreDeLasReglas, ElPasoDeFrasesDeEmpresaCorreEnUnTextoLargoDondeLaFraseEste) {
  std::string relleno;
  while (relleno.size() < 10000) relleno += "Contrato con Talleres Ruiz desde hoy. ";
  const std::string mitad = relleno.substr(0, relleno.size() / 2);
  struct Caso {
    std::string texto;
    bool corre;
  };
  const Caso kCasos[] = {
      {relleno, false},
      {"Talleres Ruiz, S.L. " + relleno, true},
      {relleno + "Talleres Ruiz, S.L.", true},
      {mitad + "TALLERES RUIZ, s.L. " + mitad, true},
      {relleno + "Talleres Ruiz, S.L", false},
      {relleno + "Talleres Ruiz, S.L desde hoy", false},
  };
  for (const Caso& c : kCasos) {
    ASSERT_GT(c.texto.size(), 8192u);
    EXPECT_EQ(corre_el_paso_de_frases(c.texto), c.corre) << c.texto.substr(0, 40) << " ... " << c.texto.substr(c.texto.size() - 40);
  }
}

}  // namespace
}  // namespace motor
