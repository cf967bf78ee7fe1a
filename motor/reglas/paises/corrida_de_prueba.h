// A test fixture for the country recognisers: runs the rule orchestrator's stage tables on
// a text (without the closing stage, so every span a recogniser pushed is still there) and
// answers which confidence a span over a given value got. A fixture may keep only some of
// the stages, to see one recogniser's spans apart from what the others find.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "motor/deteccion/etapas_de_las_reglas.h"
#include "motor/deteccion/orquestador.h"
#include "motor/interfaz/perfil.h"

namespace motor::prueba {

inline constexpr uint32_t kTodosLosPaquetes = 0x3FF;

struct CasoDeTramo {
  std::string_view texto;
  std::string_view valor;  // the span expected, or the candidate that must give nothing
  uint8_t categoria;
  int confianza;  // -1: no such span
};

class CorridaDeReglas : public ::testing::Test {
 protected:
  void SetUp() override {
    guardado_ = estado_de_las_reglas();
    estado_de_las_reglas() = EstadoDeLasReglas{};
  }
  void TearDown() override { estado_de_las_reglas() = guardado_; }

  // From now on only the stages of these names run (and no per-word loop).
  void solo_las_etapas(std::initializer_list<std::string_view> nombres) {
    etapas_.clear();
    for (const EtapaDeLasReglas& e : etapas_de_las_reglas())
      if (std::find(nombres.begin(), nombres.end(), e.nombre) != nombres.end()) etapas_.push_back(e);
    filtradas_ = true;
  }

  // Every stage and the per-word loop, whatever the fixture keeps.
  std::vector<Tramo> correr_todo(std::string_view texto, uint32_t mascara = kTodosLosPaquetes) {
    const TablasDeEtapas t = tablas_de_etapas();
    return reconocer_con_etapas(texto, mascara, perfil_, 0, {}, 0, {t.etapas, t.por_palabra, {}}).tramos;
  }
  std::vector<Tramo> correr(std::string_view texto, uint32_t mascara = kTodosLosPaquetes) {
    if (!filtradas_) return correr_todo(texto, mascara);
    return reconocer_con_etapas(texto, mascara, perfil_, 0, {}, 0, {etapas_, {}, {}}).tramos;
  }

  std::string describir(std::string_view texto, uint32_t mascara = kTodosLosPaquetes) {
    std::ostringstream s;
    for (const Tramo& x : correr(texto, mascara))
      s << "[" << texto.substr(x.inicio, x.fin - x.inicio) << "]c" << int{x.categoria} << "/" << int{x.confianza} << " ";
    return s.str();
  }

  // The best confidence of the spans over exactly `valor` (its first occurrence) with
  // `categoria`, or -1 when there is none.
  int confianza(std::string_view texto, std::string_view valor, uint8_t categoria,
                uint32_t mascara = kTodosLosPaquetes) {
    const size_t inicio = texto.find(valor);
    EXPECT_NE(inicio, std::string_view::npos) << valor;
    int mejor = -1;
    for (const Tramo& t : correr(texto, mascara))
      if (t.inicio == inicio && t.fin == inicio + valor.size() && t.categoria == categoria)
        mejor = std::max(mejor, int{t.confianza});
    return mejor;
  }

  // Whether a span of `categoria` touches any byte of `valor`.
  bool alguno_sobre(std::string_view texto, std::string_view valor, uint8_t categoria,
                    uint32_t mascara = kTodosLosPaquetes) {
    const size_t inicio = texto.find(valor);
    for (const Tramo& t : correr(texto, mascara))
      if (t.categoria == categoria && t.inicio < inicio + valor.size() && t.fin > inicio) return true;
    return false;
  }

  void comprobar(std::initializer_list<CasoDeTramo> casos) {
    for (const CasoDeTramo& c : casos)
      EXPECT_EQ(confianza(c.texto, c.valor, c.categoria), c.confianza) << c.texto << " -> " << describir(c.texto);
  }

  Perfil perfil_ = perfil_por_defecto();
  EstadoDeLasReglas guardado_;

 private:
  std::vector<EtapaDeLasReglas> etapas_;
  bool filtradas_ = false;
};

}  // namespace motor::prueba
