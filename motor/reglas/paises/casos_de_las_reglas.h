// A test fixture for the country recognisers: runs the rule orchestrator's stages and
// per-word loop without the closing stage, so a test sees every span the recognisers
// pushed, and checks tables of cases (a text, the value a span must cover exactly, its
// category and its confidence, or -1 for no such span). The per-thread rule state is saved
// and restored around each test.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "motor/deteccion/etapas_de_las_reglas.h"
#include "motor/deteccion/orquestador.h"
#include "motor/interfaz/perfil.h"

namespace motor {

inline constexpr uint32_t kTodosLosPaquetes = 0x3FF;

struct CasoDeTramo {
  std::string_view texto;
  std::string_view valor;  // the span expected, or the candidate that must give nothing
  uint8_t categoria;
  int confianza;  // -1: no such span
};

inline std::string describir_tramos(std::string_view texto, const std::vector<Tramo>& ts) {
  std::ostringstream s;
  for (const Tramo& x : ts)
    s << "[" << texto.substr(x.inicio, x.fin - x.inicio) << "]c" << int{x.categoria} << "/" << int{x.confianza} << " ";
  return s.str();
}

class CasosDeLasReglas : public ::testing::Test {
 protected:
  void SetUp() override {
    guardado_ = estado_de_las_reglas();
    estado_de_las_reglas() = EstadoDeLasReglas{};
  }
  void TearDown() override { estado_de_las_reglas() = guardado_; }

  std::vector<Tramo> correr(std::string_view texto, uint32_t mascara = kTodosLosPaquetes) {
    const TablasDeEtapas t = tablas_de_etapas();
    return reconocer_con_etapas(texto, mascara, perfil_, 0, {}, 0, {t.etapas, t.por_palabra, {}}).tramos;
  }

  // The confidence of the span over exactly `valor` (its first occurrence) with
  // `categoria`, or -1 when there is none.
  int confianza(std::string_view texto, std::string_view valor, uint8_t categoria,
                uint32_t mascara = kTodosLosPaquetes) {
    const size_t inicio = texto.find(valor);
    EXPECT_NE(inicio, std::string_view::npos) << valor;
    for (const Tramo& t : correr(texto, mascara))
      if (t.inicio == inicio && t.fin == inicio + valor.size() && t.categoria == categoria) return t.confianza;
    return -1;
  }

  void comprobar(std::initializer_list<CasoDeTramo> casos, uint32_t mascara = kTodosLosPaquetes) {
    for (const CasoDeTramo& c : casos)
      EXPECT_EQ(confianza(c.texto, c.valor, c.categoria, mascara), c.confianza)
          << c.texto << ": " << describir_tramos(c.texto, correr(c.texto, mascara));
  }

  Perfil perfil_ = perfil_por_defecto();
  EstadoDeLasReglas guardado_;
};

}  // namespace motor
