#include "motor/deteccion/cierre_de_las_reglas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "motor/deteccion/orquestador.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/reglas/transversales/nombres_y_empresas_del_cierre.h"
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

using Valores = std::vector<std::tuple<uint64_t, uint64_t, uint8_t, uint8_t>>;

Valores valores_de(const ResultadoDeLasReglas& r) {
  Valores v;
  for (const Tramo& t : r.tramos) v.emplace_back(t.inicio, t.fin, t.categoria, t.confianza);
  return v;
}

// The step looks only for the phrases whose pairs of bytes the gate saw in the text (of an
// ASCII text the pairs as written, a capital standing for its small letter; of another, the
// pairs of its lower-cased form), and marks what a step that looks for every phrase marks,
// which is more than the run marks without the step.
TEST(CierreDeLasReglas, ElPasoDeFrasesDeEmpresaPorLosParesDelTextoMarcaLoQueMarcaConTodasLasFrases) {
  const TablasDeEtapas t = tablas_de_etapas();
  const std::vector<EtapaDeLasReglas> de_serie(t.cierre.begin(), t.cierre.end());
  std::vector<EtapaDeLasReglas> con_todas(de_serie), sin_paso(de_serie);
  for (EtapaDeLasReglas& e : con_todas)
    if (e.nombre == "company phrases")
      e.ejecutar = [](PasadaDeLasReglas& p) { frases_de_empresa(p.texto, p.texto_en_minusculas(), p.lista()); };
  for (EtapaDeLasReglas& e : sin_paso)
    if (e.nombre == "company phrases") e.ejecutar = [](PasadaDeLasReglas&) {};
  const auto valores = [&](const std::string& texto, const std::vector<EtapaDeLasReglas>& cierre) {
    return valores_de(reconocer_con_etapas(texto, kTodos, perfil_por_defecto(), false, {}, false,
                                           {t.etapas, t.por_palabra, cierre}));
  };
  std::string relleno;
  while (relleno.size() < 10000) relleno += "Contrato con Talleres Ruiz desde hoy. ";
  const std::string kTextos[] = {
      "Entity: Zorvex Quintal plc. Zorvex Quintal paid.",
      "Entity: Zorvex Qu\xC3\xADntal plc. Zorvex Qu\xC3\xADntal paid.",
      relleno + "Entity: Zorvex Quintal plc. Zorvex Quintal paid.",
      relleno + "Entity: Zorvex Qu\xC3\xADntal plc. Zorvex Qu\xC3\xADntal paid.",
  };
  for (const std::string& texto : kTextos) {
    const Valores por_pares = valores(texto, de_serie);
    EXPECT_EQ(por_pares, valores(texto, con_todas)) << texto.substr(texto.size() - 60);
    EXPECT_NE(por_pares, valores(texto, sin_paso)) << texto.substr(texto.size() - 60);
  }
}

}  // namespace
}  // namespace motor
