#include <algorithm>

#include "motor/comun/utf8.h"
#include "motor/deteccion/ejecucion.h"
#include "motor/deteccion/orden_por_posicion.h"
#include "motor/nucleo/categorias.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/recorte_de_caracteres.h"

namespace motor {
namespace {

bool es_separador(char32_t c) {
  return es_espacio(c) || c == ',' || c == '.' || c == '/' || c == ':' || c == ';' || c == '|' || c == 0xB7;
}

// The piece [a, b) without separators at either end; empty when nothing worth keeping.
RangoDeBytes recortar_pieza(std::string_view texto, uint64_t desde, uint64_t hasta) {
  const auto [a, b] = recortar_caracteres(texto, desde, hasta, es_separador);
  if (a >= b || !tiene_letra_o_cifra(texto.substr(a, b - a))) return {a, a};
  return {a, b};
}

bool contiene_estrictamente(const Tramo& fuera, const Tramo& dentro) {
  return fuera.inicio <= dentro.inicio && dentro.fin <= fuera.fin &&
         (fuera.inicio != dentro.inicio || fuera.fin != dentro.fin);
}

// The ranges of the new spans inside `t`, sorted and with overlapping ones merged.
// `nuevos` is sorted by start: only those from `t`'s start up to its end (an empty one may
// sit right on it) can lie inside.
std::vector<RangoDeBytes> huecos_dentro(const Tramo& t, std::span<const Tramo> nuevos) {
  std::vector<RangoDeBytes> dentro;
  auto n = std::lower_bound(nuevos.begin(), nuevos.end(), t.inicio,
                            [](const Tramo& x, uint64_t inicio) { return x.inicio < inicio; });
  for (; n != nuevos.end() && n->inicio <= t.fin; ++n)
    if (contiene_estrictamente(t, *n)) dentro.push_back({n->inicio, n->fin});
  std::vector<RangoDeBytes> unidos;
  for (const RangoDeBytes& r : dentro) {
    if (!unidos.empty() && r.inicio < unidos.back().fin) {
      unidos.back().fin = std::max(unidos.back().fin, r.fin);
    } else {
      unidos.push_back(r);
    }
  }
  return unidos;
}

std::vector<RangoDeBytes> piezas_entre(std::string_view texto, const Tramo& t, std::span<const RangoDeBytes> huecos) {
  std::vector<RangoDeBytes> piezas;
  uint64_t desde = t.inicio;
  const auto anadir = [&](uint64_t a, uint64_t b) {
    if (a >= b) return;
    const RangoDeBytes p = recortar_pieza(texto, a, b);
    if (p.inicio < p.fin) piezas.push_back(p);
  };
  for (const RangoDeBytes& h : huecos) {
    anadir(desde, h.inicio);
    desde = h.fin;
  }
  anadir(desde, t.fin);
  return piezas;
}

}  // namespace

void cortar_tramos_cortables(std::string_view texto, std::vector<Tramo>& tramos, size_t primero_nuevo) {
  primero_nuevo = std::min(primero_nuevo, tramos.size());
  // The new spans are gathered and sorted only for the first span there is to cut: most lists
  // hold none of code 234 in the text.
  std::vector<Tramo> nuevos;
  bool con_nuevos = false;
  std::vector<Tramo> anadidos;
  for (size_t i = 0; i < primero_nuevo; ++i) {
    Tramo& t = tramos[i];
    if (t.categoria != categoria::kPendiente || !tramo_en_el_texto(texto, t)) continue;
    if (!con_nuevos) {
      con_nuevos = true;
      nuevos.reserve(tramos.size() - primero_nuevo);
      for (size_t k = primero_nuevo; k < tramos.size(); ++k)
        if (tramo_en_el_texto(texto, tramos[k])) nuevos.push_back(tramos[k]);
      ordenar_por_inicio_estable(nuevos);
    }
    const std::vector<RangoDeBytes> huecos = huecos_dentro(t, nuevos);
    if (huecos.empty()) continue;
    const std::vector<RangoDeBytes> piezas = piezas_entre(texto, t, huecos);
    if (piezas.empty()) {
      t.fin = t.inicio;
      continue;
    }
    t.inicio = piezas[0].inicio;
    t.fin = piezas[0].fin;
    for (size_t k = 1; k < piezas.size(); ++k)
      anadidos.push_back({piezas[k].inicio, piezas[k].fin, categoria::kPendiente, t.confianza, 0});
  }
  tramos.insert(tramos.end(), anadidos.begin(), anadidos.end());
  std::erase_if(tramos, [](const Tramo& t) { return t.inicio >= t.fin; });
}

}  // namespace motor
