// Every marker an answer makes carries the label of a settled kind in the conversation's
// marker language: over every text of the engine's tests, the development and control texts
// and the fuzz seeds, every bracketed marker the redaction writes (one not already in the
// input) has for label a kind's label of that language, never the open kind's (code 234).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/interfaz/motor.h"
#include "motor/interfaz/prueba_de_entradas.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/marcadores.h"

namespace motor {
namespace {

constexpr std::string_view kTextosDeLasPruebas[] = {
#include "motor/reglas/textos_de_las_pruebas.inc"
};

std::string salida_de(std::string_view json) {
  const size_t p = json.rfind("\"output\":\"");
  if (p == std::string_view::npos) return {};
  return std::string(json.substr(p + 10));
}

std::vector<std::string> textos_de_los_ficheros() {
  namespace fs = std::filesystem;
  const fs::path raiz = fs::path(MOTOR_DATOS_FUENTE).parent_path().parent_path();
  std::vector<std::string> textos;
  for (const char* carpeta : {"fuzz/semillas", "herramientas/textos_de_desarrollo", "herramientas/textos_de_control"})
    for (const fs::directory_entry& e : fs::recursive_directory_iterator(raiz / carpeta)) {
      if (!e.is_regular_file()) continue;
      std::ifstream f(e.path(), std::ios::binary);
      textos.emplace_back(std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>());
    }
  return textos;
}

// Everything of a text shaped like a marker, whatever its label: "[", a run of bytes that
// are no blank, bracket, quote or backslash, "_", a number without a leading zero, "]".
// Each comes as (whole marker, label).
std::vector<std::pair<std::string, std::string>> formas_de_marcador(std::string_view texto) {
  constexpr size_t kLargoMaximo = 80;
  std::vector<std::pair<std::string, std::string>> m;
  for (size_t a = texto.find('['); a != std::string_view::npos; a = texto.find('[', a + 1)) {
    size_t b = a + 1;
    while (b < texto.size() && b - a <= kLargoMaximo && texto[b] != ']' && texto[b] != '[' && texto[b] != '"' &&
           texto[b] != '\\' && static_cast<unsigned char>(texto[b]) > ' ')
      ++b;
    if (b >= texto.size() || texto[b] != ']') continue;
    const std::string_view dentro = texto.substr(a + 1, b - a - 1);
    const size_t raya = dentro.rfind('_');
    if (raya == std::string_view::npos || raya == 0 || raya + 1 == dentro.size() || dentro[raya + 1] == '0') continue;
    const std::string_view numero = dentro.substr(raya + 1);
    if (numero.find_first_not_of("0123456789") != std::string_view::npos) continue;
    m.emplace_back(std::string(texto.substr(a, b - a + 1)), std::string(dentro.substr(0, raya)));
  }
  return m;
}

// The markers made for `texto` in marker language `idioma` whose label is no settled
// kind's label of that language; `escritos` counts the markers it made.
std::vector<std::string> marcadores_ajenos(std::string_view texto, uint32_t idioma,
                                           const std::set<std::string, std::less<>>& etiquetas, size_t& escritos) {
  motor_nueva_conversacion(idioma);
  const std::string json = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("");
  std::set<std::string> antes;
  for (const auto& [m, e] : formas_de_marcador(texto)) antes.insert(m);
  std::vector<std::string> malos;
  for (const auto& [m, e] : formas_de_marcador(salida_de(json))) {
    if (antes.count(m)) continue;
    ++escritos;
    if (!etiquetas.count(e)) malos.push_back(m);
  }
  return malos;
}

TEST(EtiquetasDeLasRespuestas, NoMarkerOfAnyCorpusTextIsOfTheOpenKind) {
  std::vector<std::string> textos(std::begin(kTextosDeLasPruebas), std::end(kTextosDeLasPruebas));
  const std::vector<std::string> ficheros = textos_de_los_ficheros();
  ASSERT_GT(ficheros.size(), 100u);  // the seeds and the measured texts were found
  textos.insert(textos.end(), ficheros.begin(), ficheros.end());
  // Three marker languages, so that a label written in the wrong language is caught too.
  for (const uint32_t idioma : {0U, 1U, 2U}) {
    std::set<std::string, std::less<>> etiquetas;
    for (unsigned c = 0; c < kCategorias; ++c)
      if (c != categoria::kPendiente && !etiqueta_de_categoria(static_cast<uint8_t>(c), static_cast<uint8_t>(idioma)).empty())
        etiquetas.emplace(etiqueta_de_categoria(static_cast<uint8_t>(c), static_cast<uint8_t>(idioma)));
    ASSERT_GT(etiquetas.size(), 200u) << idioma;
    size_t marcadores = 0;
    prueba::en_un_hilo_nuevo([&] {
      for (const std::string& t : textos) {
        const std::vector<std::string> malos = marcadores_ajenos(t, idioma, etiquetas, marcadores);
        EXPECT_TRUE(malos.empty()) << "language " << idioma << ": " << malos.front()
                                   << " in the answer to: " << t.substr(0, 300);
      }
    });
    EXPECT_GT(marcadores, 1000u) << idioma;  // the shape search finds the markers written
  }
}

TEST(EtiquetasDeLasRespuestas, TheMarkerShapeIsFoundWhateverItsLabel) {
  const auto formas = formas_de_marcador("a [PENDING_1] b [NICHT_EINE_KATEGORIE_12] [DIRECCI\xC3\x93N_3] [X_01] [Y_] [_4] [a b_1]");
  ASSERT_EQ(formas.size(), 3u);
  EXPECT_EQ(formas[0].second, "PENDING");
  EXPECT_EQ(formas[1].second, "NICHT_EINE_KATEGORIE");
  EXPECT_EQ(formas[2].first, "[DIRECCI\xC3\x93N_3]");
}

TEST(EtiquetasDeLasRespuestas, OpenSpansTakeTheKindTheirTextReads) {
  struct Caso {
    std::string_view texto, tapado;
  };
  constexpr Caso kCasos[] = {
      // An IBAN whose check fails after an account label is a number all the same.
      {"account number ES91 2100 0418 4502 0005 1333", "account number [ID_NUMBER_1]"},
  };
  for (const Caso& c : kCasos)
    prueba::en_un_hilo_nuevo([&] {
      const std::string json = prueba::tomar(motor_tapar(prueba::bytes(c.texto), c.texto.size())).value_or("");
      std::string salida = salida_de(json);
      if (salida.size() >= 2) salida.resize(salida.size() - 2);  // the closing quote and brace
      EXPECT_EQ(salida, c.tapado) << c.texto;
    });
}

}  // namespace
}  // namespace motor
