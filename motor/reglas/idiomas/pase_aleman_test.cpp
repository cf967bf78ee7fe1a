#include "motor/reglas/idiomas/pase_aleman.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/categorias.h"

namespace motor {
namespace {

// The pass's spans as "category:confidence:text", one after another with "|" between.
std::string tramos_del_pase(const std::string& texto, bool ocr = false) {
  static const auto catalogo = nuevo_catalogo_de_reglas();
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  std::vector<Tramo> tramos;
  detectar_en_aleman(texto, fichas, *catalogo, tramos, ocr);
  std::string r;
  for (const Tramo& t : tramos) {
    if (!r.empty()) r += "|";
    r += std::to_string(t.categoria) + ":" + std::to_string(t.confianza) + ":" + texto.substr(t.inicio, t.fin - t.inicio);
  }
  return r;
}

TEST(PaseAleman, Volcado) {
  const char* ruta = std::getenv("VOLCAR_PASE_ALEMAN");
  if (ruta == nullptr) GTEST_SKIP();
  std::ifstream f(ruta);
  std::stringstream ss;
  ss << f.rdbuf();
  std::printf("%s\n", tramos_del_pase(ss.str()).c_str());
}

}  // namespace
}  // namespace motor
