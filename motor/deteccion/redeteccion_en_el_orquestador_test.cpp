// The re-detection of labelled fragments inside a run of the orchestrator, with stand-in
// recognisers: the label's first values decide the kinds its later values may take.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "motor/deteccion/orquestador.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/transversales/fichas_de_prueba.h"
#include "motor/reglas/transversales/redeteccion_de_fragmentos.h"

namespace motor {
namespace {

constexpr uint8_t kNumero = categoria::kAuCheckedNumber;  // any regular kind
constexpr uint8_t kOtro = categoria::kItNumRegistro;

thread_local std::vector<FichaDeNombre> g_fichas;
thread_local std::vector<Tramo> g_abiertos;
thread_local int g_corridas_anidadas = 0;

// The label records and open spans of the outer text, given by the test; a nested run is
// given them too, so that the test sees it never re-detects again.
void fichas_de_prueba(PasadaDeLasReglas& p) {
  p.fichas_de_nombres = g_fichas;
  if (p.anidada) {
    ++g_corridas_anidadas;
    return;
  }
  p.tramos.insert(p.tramos.end(), g_abiertos.begin(), g_abiertos.end());
}

// Inside a labelled line ("Cuenta: value"), a value opening with a digit is a number (sure
// when it holds dots), one opening with X another kind. Outside such a line: nothing.
void valores_de_prueba(PasadaDeLasReglas& p) {
  size_t linea = 0;
  while (linea < p.texto.size()) {
    const size_t fin = std::min(p.texto.find('\n', linea), p.texto.size());
    const std::string_view l = p.texto.substr(linea, fin - linea);
    const size_t dos = l.find(": ");
    if (dos != std::string_view::npos && dos + 2 < l.size()) {
      const uint64_t a = linea + dos + 2;
      const char c = l[dos + 2];
      if (c >= '0' && c <= '9')
        p.tramos.push_back({a, fin, kNumero, static_cast<uint8_t>(l.find('.') != std::string_view::npos ? 2 : 1), 0});
      else if (c == 'X')
        p.tramos.push_back({a, fin, kOtro, 1, 0});
    }
    linea = fin + 1;
  }
}

const EtapaDeLasReglas kEtapas[] = {
    {"label records", 0, nullptr, fichas_de_prueba},
    {"labelled values", 0, nullptr, valores_de_prueba},
    {"re-detection of labelled fragments and German companies", 0, nullptr, redetectar_fragmentos_rotulados},
};

// The fragments of the text: every line after the first.
FichaDeNombre ficha_de(std::string_view texto) { return prueba::ficha_por_lineas(texto); }

std::string correr(std::string_view texto, std::vector<Tramo> abiertos = {}) {
  g_fichas = {ficha_de(texto)};
  g_abiertos = std::move(abiertos);
  g_corridas_anidadas = 0;
  const Perfil perfil = perfil_por_defecto();
  const TablasDeEtapas tablas{kEtapas, {}, {}};
  ResultadoDeLasReglas r = reconocer_con_etapas(texto, 0x3FF, perfil, false, {}, false, tablas);
  std::stable_sort(r.tramos.begin(), r.tramos.end(),
                   [](const Tramo& a, const Tramo& b) { return a.inicio != b.inicio ? a.inicio < b.inicio : a.fin < b.fin; });
  std::ostringstream s;
  for (const Tramo& t : r.tramos)
    s << "[" << texto.substr(t.inicio, t.fin - t.inicio) << "]" << int{t.categoria} << "/" << int{t.confianza} << " ";
  return s.str();
}

TEST(RedeteccionEnElOrquestador, TheFirstValuesDecideTheKindsOfTheLaterOnes) {
  // Only the number kind among the first three: the X value later is not taken.
  EXPECT_EQ(correr("Cuenta:\n1111\n2222\n3333\n4444\nX555"),
            "[1111]129/1 [2222]129/1 [3333]129/1 [4444]129/1 ");
  // Two nested runs for the label (the first three, then the rest), none inside them.
  EXPECT_EQ(g_corridas_anidadas, 2);
  // With the X among the first three, both kinds are allowed.
  EXPECT_EQ(correr("Cuenta:\n1111\nX222\n3333\n4444\nX555"),
            "[1111]129/1 [X222]40/1 [3333]129/1 [4444]129/1 [X555]40/1 ");
  // First values that give nothing: nothing for the others either.
  EXPECT_EQ(correr("Cuenta:\nabc\ndef\nghi\n4444"), "");
  EXPECT_EQ(g_corridas_anidadas, 1);
}

TEST(RedeteccionEnElOrquestador, AnOpenLaterValueOfTheSameShapeTakesTheKind) {
  const std::string_view texto = "DNI:\n98.765.432\n11.222.333\n44.555.666\n12.345.678\n12345678";
  std::vector<Tramo> abiertos;
  for (const std::string_view v : {"98.765.432", "11.222.333", "44.555.666", "12.345.678", "12345678"}) {
    const size_t a = texto.find(v);
    abiertos.push_back({a, a + v.size(), categoria::kPendiente, 1, 0});
  }
  // The last one is written another way and stays open.
  EXPECT_EQ(correr(texto, abiertos),
            "[98.765.432]234/1 [98.765.432]129/2 [11.222.333]234/1 [11.222.333]129/2 [44.555.666]234/1 "
            "[44.555.666]129/2 [12.345.678]234/1 [12.345.678]129/2 [12345678]234/1 ");
}

TEST(RedeteccionEnElOrquestador, ALabelInsideASpanAndKnownSpansOfTheKind) {
  const std::string_view texto = "Cuenta:\n1111\n2222";
  // The label lies inside a span: the record is passed over.
  EXPECT_EQ(correr(texto, {{0, 6, kOtro, 1, 0}}), "[Cuenta]40/1 ");
  // A re-detected span that overlaps one of its own kind is not added.
  EXPECT_EQ(correr(texto, {{8, 12, kNumero, 2, 0}}), "[1111]129/2 [2222]129/1 ");
}

TEST(FormaDelTexto, ShapesOfValues) {
  EXPECT_EQ(forma_del_texto(""), "");
  EXPECT_EQ(forma_del_texto("  Ana"), " aaa");
  EXPECT_EQ(forma_del_texto("\xE2\x82\xAC 1.250,00"), "\xE2\x82\xAC 9.999,99");
  EXPECT_EQ(forma_del_texto("AB-12 34"), forma_del_texto("xy-98  77"));
}

}  // namespace
}  // namespace motor
