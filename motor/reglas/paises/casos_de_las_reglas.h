// The one fixture of the country recogniser tests. Every run stops before the orchestrator's
// closing stage, so a test sees every span the recognisers pushed rather than the few the
// settling keeps. Cases come in tables (a text, the value a span must cover exactly, its
// category and its confidence, or -1 for no such span) so a country's behaviour reads as a
// list instead of near-copies of the same assertion.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "motor/reglas/etapas_de_las_reglas.h"
#include "motor/deteccion/orquestador.h"
#include "motor/nucleo/perfil.h"

namespace motor {

inline constexpr uint32_t kTodosLosPaquetes = 0x3FF;

struct CasoDeTramo {
  std::string_view texto;
  std::string_view valor;  // the span expected, or the candidate that must give nothing
  uint8_t categoria;
  int confianza;  // -1: no such span
  // For the case that turns the packs another way than the rest of its table.
  std::optional<uint32_t> mascara = std::nullopt;
};

using ReconocedorPorPalabra = void (*)(PasadaDeLasReglas&, size_t);

inline std::string describir_tramos(std::string_view texto, const std::vector<Tramo>& ts) {
  std::ostringstream s;
  for (const Tramo& x : ts)
    s << "[" << texto.substr(x.inicio, x.fin - x.inicio) << "]c" << int{x.categoria} << "/" << int{x.confianza} << " ";
  return s.str();
}

// The built-in stages whose names `quedarse` accepts, so a test can watch one country's
// stages without another recogniser's span standing in for the one it expects.
template <typename Quedarse>
std::vector<EtapaDeLasReglas> etapas_elegidas(Quedarse quedarse) {
  std::vector<EtapaDeLasReglas> v;
  for (const EtapaDeLasReglas& e : tablas_de_etapas().etapas)
    if (quedarse(e.nombre)) v.push_back(e);
  return v;
}

template <typename Quedarse>
std::vector<EtapaPorPalabra> bloques_elegidos(Quedarse quedarse) {
  std::vector<EtapaPorPalabra> v;
  for (const EtapaPorPalabra& e : tablas_de_etapas().por_palabra)
    if (quedarse(e.nombre)) v.push_back(e);
  return v;
}

// Every span pushed for `texto` by `etapas` and the word loop's `por_palabra`, on the rule
// state as the caller left it; `observador` watches the run's hand-overs to the telephone
// recogniser.
inline std::vector<Tramo> tramos_de_las_etapas(std::string_view texto, uint32_t mascara, const Perfil& perfil,
                                               std::span<const EtapaDeLasReglas> etapas,
                                               std::span<const EtapaPorPalabra> por_palabra, bool ocr = false,
                                               const ObservadorDeTelefonos* observador = nullptr) {
  return reconocer_con_etapas(texto, mascara, perfil, false, {}, ocr, {etapas, por_palabra, {}}, apagadas_de_serie(),
                              observador)
      .tramos;
}

inline std::vector<Tramo> tramos_de_todas_las_etapas(std::string_view texto, uint32_t mascara, const Perfil& perfil,
                                                     bool ocr = false,
                                                     const ObservadorDeTelefonos* observador = nullptr) {
  const TablasDeEtapas t = tablas_de_etapas();
  return tramos_de_las_etapas(texto, mascara, perfil, t.etapas, t.por_palabra, ocr, observador);
}

// The spans of `solo` alone in the word loop, so a test sees what it found and nothing the
// other recognisers add.
inline std::vector<Tramo> tramos_de_un_reconocedor(std::string_view texto, uint32_t mascara, const Perfil& perfil,
                                                   ReconocedorPorPalabra solo, uint32_t paquete = 0) {
  static constexpr EtapaDeLasReglas kEtapas[] = {
      {"word list", 0, nullptr, [](PasadaDeLasReglas& p) { p.palabras = palabras_del_texto(p.texto); }},
      {"word loop", 0, nullptr, [](PasadaDeLasReglas& p) { recorrer_palabras(p.tablas.por_palabra, p); }},
  };
  const EtapaPorPalabra uno[] = {{"under test", paquete, nullptr, solo}};
  return tramos_de_las_etapas(texto, mascara, perfil, kEtapas, uno);
}

// What `correr` returns when run with the default profile, for the tests that need no
// fixture. Every run starts from its own record, so nothing of an earlier run reaches it.
template <typename Correr>
std::vector<Tramo> en_un_estado_nuevo(Correr correr) {
  const Perfil perfil = perfil_por_defecto();
  return correr(perfil);
}

// The spans of `solo` called straight on every word of a fresh run that has its word list
// and no word shapes, as callers outside the word loop call it: a recogniser that picks
// its checks by a word's shape in the loop must push there what it pushes without them.
inline std::vector<Tramo> tramos_sin_formas(std::string_view texto, uint32_t mascara, ReconocedorPorPalabra solo) {
  return en_un_estado_nuevo([&](const Perfil& perfil) {
    PasadaDeLasReglas p(texto, mascara, perfil, *perfil.catalogo, false, {}, false, apagadas_de_serie());
    p.palabras = palabras_del_texto(texto);
    for (size_t i = 0; i < p.palabras.size(); ++i) solo(p, i);
    return p.tramos;
  });
}

// Every span pushed for `texto` on a fresh rule state: by `solo` alone in the word loop, or
// by all the built-in stages when `solo` is null.
inline std::vector<Tramo> tramos_por_palabra(std::string_view texto, uint32_t mascara,
                                             ReconocedorPorPalabra solo = nullptr) {
  return en_un_estado_nuevo([&](const Perfil& perfil) {
    return solo == nullptr ? tramos_de_todas_las_etapas(texto, mascara, perfil)
                           : tramos_de_un_reconocedor(texto, mascara, perfil, solo);
  });
}

// The confidence of the first span over exactly the first occurrence of `valor` with
// `categoria`, or -1 when there is none.
inline int primera_confianza(const std::vector<Tramo>& tramos, std::string_view texto, std::string_view valor,
                             uint8_t categoria) {
  const size_t inicio = texto.find(valor);
  EXPECT_NE(inicio, std::string_view::npos) << valor;
  for (const Tramo& t : tramos)
    if (t.inicio == inicio && t.fin == inicio + valor.size() && t.categoria == categoria) return t.confianza;
  return -1;
}

// The highest confidence of the spans over exactly the first occurrence of `valor` with
// `categoria` (other recognisers may push the same range too), or -1.
inline int mejor_confianza(const std::vector<Tramo>& tramos, std::string_view texto, std::string_view valor,
                           uint8_t categoria) {
  const size_t inicio = texto.find(valor);
  EXPECT_NE(inicio, std::string_view::npos) << valor;
  int mejor = -1;
  for (const Tramo& t : tramos)
    if (t.categoria == categoria && t.inicio == inicio && t.fin == inicio + valor.size())
      mejor = std::max<int>(mejor, t.confianza);
  return mejor;
}

// The confidence of the span of `categoria` over exactly the first occurrence of `valor`;
// -1 when there is none; 100 when a span of that category only overlaps the value, so a
// span cut too short or too long never passes for none.
inline int confianza_sobre(const std::vector<Tramo>& tramos, std::string_view texto, std::string_view valor,
                           uint8_t categoria) {
  const size_t inicio = texto.find(valor);
  if (inicio == std::string_view::npos) return -2;
  int hallada = -1;
  for (const Tramo& t : tramos) {
    if (t.categoria != categoria) continue;
    if (t.inicio == inicio && t.fin == inicio + valor.size())
      hallada = std::max<int>(hallada, t.confianza);
    else if (t.inicio < inicio + valor.size() && t.fin > inicio)
      hallada = std::max(hallada, 100);
  }
  return hallada;
}

// ---- The whole built-in chain on a fresh rule state, without a fixture ----

inline int confianza_en_la_cadena(std::string_view texto, std::string_view valor, uint8_t categoria,
                                  uint32_t mascara = kTodosLosPaquetes) {
  return mejor_confianza(tramos_por_palabra(texto, mascara), texto, valor, categoria);
}

inline int confianza_sobre_la_cadena(std::string_view texto, std::string_view valor, uint8_t categoria,
                                     uint32_t mascara = kTodosLosPaquetes) {
  return confianza_sobre(tramos_por_palabra(texto, mascara), texto, valor, categoria);
}

// Whether any span of `categoria` touches a byte of `valor`.
inline bool alguno_en_la_cadena(std::string_view texto, std::string_view valor, uint8_t categoria) {
  return confianza_sobre(tramos_por_palabra(texto, kTodosLosPaquetes), texto, valor, categoria) >= 0;
}

inline std::string tramos_de_la_cadena(std::string_view texto) {
  return describir_tramos(texto, tramos_por_palabra(texto, kTodosLosPaquetes));
}

inline void comprobar_en_la_cadena(std::initializer_list<CasoDeTramo> casos) {
  for (const CasoDeTramo& c : casos)
    EXPECT_EQ(confianza_en_la_cadena(c.texto, c.valor, c.categoria), c.confianza)
        << c.texto << ": " << tramos_de_la_cadena(c.texto);
}

// Whether `solo` pushes the same spans over each text in the word loop, which reads the
// word shapes, as called without them; each text's spans from the loop are returned,
// described, for the caller's exact checks.
inline std::vector<std::string> comprobar_con_y_sin_formas(ReconocedorPorPalabra solo,
                                                           std::initializer_list<std::string_view> textos) {
  std::vector<std::string> descritos;
  for (const std::string_view t : textos) {
    const std::string sin = describir_tramos(t, tramos_sin_formas(t, kTodosLosPaquetes, solo));
    descritos.push_back(describir_tramos(t, tramos_por_palabra(t, kTodosLosPaquetes, solo)));
    EXPECT_EQ(descritos.back(), sin) << t;
  }
  return descritos;
}

// Each case run with `reconocedor` alone in the word loop.
inline void comprobar_un_reconocedor(ReconocedorPorPalabra reconocedor, std::initializer_list<CasoDeTramo> casos,
                                     uint32_t mascara = kTodosLosPaquetes) {
  for (const CasoDeTramo& c : casos) {
    const std::vector<Tramo> tramos = tramos_por_palabra(c.texto, mascara, reconocedor);
    EXPECT_EQ(confianza_sobre(tramos, c.texto, c.valor, c.categoria), c.confianza)
        << c.texto << " -> " << describir_tramos(c.texto, tramos);
  }
}

// ---- The fixture ----

// A test that watches some stages alone overrides `correr`; the lookups and the table check
// follow it.
class CasosDeLasReglas : public ::testing::Test {
 protected:
  virtual std::vector<Tramo> correr(std::string_view texto, uint32_t mascara = kTodosLosPaquetes) {
    return tramos_de_todas_las_etapas(texto, mascara, perfil_);
  }

  int confianza(std::string_view texto, std::string_view valor, uint8_t categoria,
                uint32_t mascara = kTodosLosPaquetes) {
    return primera_confianza(correr(texto, mascara), texto, valor, categoria);
  }

  void comprobar(std::initializer_list<CasoDeTramo> casos, uint32_t mascara = kTodosLosPaquetes) {
    comprobar(std::span<const CasoDeTramo>(casos.begin(), casos.size()), mascara);
  }
  void comprobar(std::span<const CasoDeTramo> casos, uint32_t mascara = kTodosLosPaquetes) {
    for (const CasoDeTramo& c : casos) {
      const uint32_t m = c.mascara.value_or(mascara);
      EXPECT_EQ(confianza(c.texto, c.valor, c.categoria, m), c.confianza)
          << c.texto << ": " << describir_tramos(c.texto, correr(c.texto, m));
    }
  }

  Perfil perfil_ = perfil_por_defecto();
};

}  // namespace motor
