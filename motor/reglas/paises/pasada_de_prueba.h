// A test fixture that runs the rule orchestrator's stages and per-word loop over a text,
// without its closing stage, so that a test sees every span the recognisers pushed; the
// per-thread rule state is saved and restored around each test.
#pragma once

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "motor/deteccion/etapas_de_las_reglas.h"
#include "motor/deteccion/orquestador.h"
#include "motor/interfaz/perfil.h"

namespace motor {

class PasadaDePrueba : public ::testing::Test {
 protected:
  void SetUp() override {
    guardado_ = estado_de_las_reglas();
    estado_de_las_reglas() = EstadoDeLasReglas{};
  }
  void TearDown() override { estado_de_las_reglas() = guardado_; }

  std::vector<Tramo> correr(std::string_view texto, uint32_t mascara) {
    const TablasDeEtapas t = tablas_de_etapas();
    return reconocer_con_etapas(texto, mascara, perfil_, 0, {}, 0, {t.etapas, t.por_palabra, {}}).tramos;
  }

  // The confidence of the span over exactly `valor` (its first occurrence) with
  // `categoria`, or -1 when there is none.
  int confianza(std::string_view texto, std::string_view valor, uint8_t categoria, uint32_t mascara) {
    const size_t inicio = texto.find(valor);
    EXPECT_NE(inicio, std::string_view::npos) << valor;
    for (const Tramo& t : correr(texto, mascara))
      if (t.inicio == inicio && t.fin == inicio + valor.size() && t.categoria == categoria) return t.confianza;
    return -1;
  }

  Perfil perfil_ = perfil_por_defecto();
  EstadoDeLasReglas guardado_;
};

}  // namespace motor
