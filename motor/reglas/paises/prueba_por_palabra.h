// For the tests of the per-word country recognisers: one recogniser alone in the word loop of
// an orchestrator run (so a test sees what it found and nothing the other recognisers add),
// or the built-in tables whole, before the closing stage settles the spans.
#pragma once

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "motor/deteccion/etapas_de_las_reglas.h"
#include "motor/deteccion/orquestador.h"
#include "motor/interfaz/perfil.h"

namespace motor::prueba {

using ReconocedorPorPalabra = void (*)(PasadaDeLasReglas&, size_t);

// Every span pushed for `texto`, on a fresh rule state: by `solo` alone in the word loop, or
// by all the built-in stages when `solo` is null.
inline std::vector<Tramo> tramos_por_palabra(std::string_view texto, uint32_t mascara,
                                             ReconocedorPorPalabra solo = nullptr) {
  const Perfil perfil = perfil_por_defecto();
  const EstadoDeLasReglas guardado = estado_de_las_reglas();
  estado_de_las_reglas() = EstadoDeLasReglas{};
  std::vector<Tramo> tramos;
  if (solo == nullptr) {
    const TablasDeEtapas t = tablas_de_etapas();
    tramos = reconocer_con_etapas(texto, mascara, perfil, 0, {}, 0, {t.etapas, t.por_palabra, {}}).tramos;
  } else {
    static constexpr EtapaDeLasReglas kEtapas[] = {
        {"word list", 0, nullptr, [](PasadaDeLasReglas& p) { p.palabras = palabras_del_texto(p.texto); }},
        {"word loop", 0, nullptr, [](PasadaDeLasReglas& p) { recorrer_palabras(p.tablas.por_palabra, p); }},
    };
    const EtapaPorPalabra uno[] = {{"under test", 0, nullptr, solo}};
    tramos = reconocer_con_etapas(texto, mascara, perfil, 0, {}, 0, {kEtapas, uno, {}}).tramos;
  }
  estado_de_las_reglas() = guardado;
  return tramos;
}

// The confidence of the span of `categoria` over exactly the first occurrence of `valor`;
// -1 when there is none; 100 when a span of that category only overlaps the value.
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

inline std::string describir_tramos(std::string_view texto, const std::vector<Tramo>& tramos) {
  std::ostringstream s;
  for (const Tramo& x : tramos)
    s << "[" << texto.substr(x.inicio, x.fin - x.inicio) << "]c" << int{x.categoria} << "/" << int{x.confianza} << " ";
  return s.str();
}

// One expected find: the span over `valor` with `categoria` and `confianza` (-1: none).
struct CasoPorPalabra {
  std::string_view texto;
  std::string_view valor;
  uint8_t categoria;
  int confianza;
};

}  // namespace motor::prueba
