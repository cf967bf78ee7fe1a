// Every marker an answer makes carries the label of a settled kind: over every text of the
// engine's tests, the development and control texts and the fuzz seeds, no marker that the
// redaction writes (one not already in the input) reads as the open kind, code 234, in any
// marker language.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <string_view>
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

std::set<std::string> marcadores_de(std::string_view texto) {
  std::set<std::string> m;
  for (const PosicionDeMarcador& p : buscar_marcadores_en_texto(texto))
    m.emplace(texto.substr(p.inicio, p.fin - p.inicio));
  return m;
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

// The markers made for `texto` whose label is that of code 234.
std::vector<std::string> marcadores_sin_asentar(std::string_view texto) {
  const std::string json = prueba::tomar(motor_tapar(prueba::bytes(texto), texto.size())).value_or("");
  const std::set<std::string> antes = marcadores_de(texto);
  std::vector<std::string> malos;
  for (const std::string& m : marcadores_de(salida_de(json))) {
    if (antes.count(m)) continue;
    if (leer_marcador(std::string_view(m).substr(1, m.size() - 2)).categoria == categoria::kPendiente) malos.push_back(m);
  }
  return malos;
}

TEST(EtiquetasDeLasRespuestas, NoMarkerOfAnyCorpusTextIsOfTheOpenKind) {
  std::vector<std::string> textos(std::begin(kTextosDeLasPruebas), std::end(kTextosDeLasPruebas));
  const std::vector<std::string> ficheros = textos_de_los_ficheros();
  ASSERT_GT(ficheros.size(), 100u);  // the seeds and the measured texts were found
  textos.insert(textos.end(), ficheros.begin(), ficheros.end());
  prueba::en_un_hilo_nuevo([&] {
    for (const std::string& t : textos) {
      const std::vector<std::string> malos = marcadores_sin_asentar(t);
      EXPECT_TRUE(malos.empty()) << malos.front() << " in the answer to: " << t.substr(0, 300);
    }
  });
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
