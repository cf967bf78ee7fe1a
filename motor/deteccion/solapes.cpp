#include "motor/deteccion/solapes.h"

#include <algorithm>

#include "motor/deteccion/eleccion_de_tramos.h"
#include "motor/deteccion/orden_por_posicion.h"
#include "motor/nucleo/marcadores.h"
#include "motor/nucleo/orden_de_tramos.h"

namespace motor {
namespace {

bool se_solapan(const Tramo& t, const PosicionDeMarcador& m) { return m.inicio < t.fin && t.inicio < m.fin; }

// Clusters never share a byte (a new one starts where every span before it has ended), so
// settling each against a buffer of its own range gives the marks one shared buffer would.
// Each cluster's survivors are put back in position order at once: the clusters follow
// one another in that order, so the whole output comes out sorted without a final sort.
void elegir_del_grupo(std::vector<Tramo>& grupo, std::vector<Tramo>& salida, std::vector<uint8_t>& marcas) {
  if (grupo.size() == 1) {
    salida.push_back(grupo.front());
    grupo.clear();
    return;
  }
  // Two spans with bytes, the most common cluster: the second starts inside the first, so
  // whichever the span order puts first claims that byte and the other never stands.
  if (grupo.size() == 2 && grupo[0].inicio < grupo[0].fin && grupo[1].inicio < grupo[1].fin) {
    salida.push_back(orden_de_tramos(grupo[1], grupo[0]) < 0 ? grupo[1] : grupo[0]);
    grupo.clear();
    return;
  }
  uint64_t desde = grupo.front().inicio;
  uint64_t hasta = desde;
  for (const Tramo& t : grupo) hasta = std::max(hasta, t.fin);
  marcas.assign(hasta - desde + 1, 0);
  const size_t antes = salida.size();
  elegir_tramos_por_prioridad(grupo, salida, marcas, desde);
  // A few survivors are put in place by insertion, which is stable too and needs no buffer.
  constexpr size_t kPocos = 16;
  if (salida.size() - antes > kPocos) {
    std::stable_sort(salida.begin() + static_cast<std::ptrdiff_t>(antes), salida.end(), antes_por_posicion);
  } else {
    for (size_t i = antes + 1; i < salida.size(); ++i) {
      const Tramo t = salida[i];
      size_t j = i;
      for (; j > antes && antes_por_posicion(t, salida[j - 1]); --j) salida[j] = salida[j - 1];
      salida[j] = t;
    }
  }
  grupo.clear();
}

}  // namespace

void resolver_tramos_solapados(std::vector<Tramo>& tramos) {
  if (tramos.size() < 2) return;
  ordenar_por_posicion_estable(tramos);
  std::vector<Tramo> salida;
  salida.reserve(tramos.size());
  std::vector<Tramo> grupo;
  std::vector<uint8_t> marcas;
  const size_t n = tramos.size();
  for (size_t i = 0; i < n;) {
    uint64_t fin_del_grupo = tramos[i].fin;
    size_t j = i + 1;
    for (; j < n && tramos[j].inicio < fin_del_grupo; ++j) fin_del_grupo = std::max(fin_del_grupo, tramos[j].fin);
    // Most spans overlap no other: they stand as they are, with no cluster made of them.
    if (j == i + 1) {
      salida.push_back(tramos[i]);
    } else {
      grupo.assign(tramos.begin() + static_cast<std::ptrdiff_t>(i), tramos.begin() + static_cast<std::ptrdiff_t>(j));
      elegir_del_grupo(grupo, salida, marcas);
    }
    i = j;
  }
  tramos = std::move(salida);
}

void cortar_tramos_en_marcadores(std::string_view texto, std::vector<Tramo>& tramos) {
  const std::vector<PosicionDeMarcador> marcadores = buscar_marcadores_en_texto(texto);
  if (marcadores.empty()) return;
  std::vector<Tramo> salida;
  salida.reserve(tramos.size());
  for (const Tramo& t : tramos) {
    // Markers come in text order and never overlap, so those a span touches follow each other.
    auto m = std::partition_point(marcadores.begin(), marcadores.end(),
                                  [&](const PosicionDeMarcador& p) { return p.fin <= t.inicio; });
    if (m == marcadores.end() || !se_solapan(t, *m)) {
      salida.push_back(t);
      continue;
    }
    uint64_t desde = t.inicio;
    for (; m != marcadores.end() && se_solapan(t, *m); ++m) {
      if (m->inicio > desde) recortar_trozo_de_tramo(texto, desde, m->inicio, t, salida);
      desde = std::max(desde, m->fin);
    }
    if (t.fin > desde) recortar_trozo_de_tramo(texto, desde, t.fin, t, salida);
  }
  tramos = std::move(salida);
}

}  // namespace motor
