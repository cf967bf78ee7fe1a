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
// Each cluster's survivors are put in position order at once and written back over the list
// from `escrito` on: a cluster keeps no more spans than it has, so the writing never passes
// the spans not read yet, and the clusters follow one another in that order, so the whole
// list comes out sorted without a final sort. Answers where the writing ended.
size_t elegir_del_grupo(std::vector<Tramo>& tramos, size_t escrito, std::vector<Tramo>& grupo,
                        std::vector<Tramo>& elegidos, std::vector<uint8_t>& marcas) {
  // A short cluster is settled span against span, with no buffer of its bytes to clear.
  constexpr size_t kPocos = 16;
  uint64_t desde = grupo.front().inicio;
  uint64_t hasta = desde;
  bool derechos = true;
  for (const Tramo& t : grupo) {
    hasta = std::max(hasta, t.fin);
    derechos = derechos && t.inicio <= t.fin;
  }
  elegidos.clear();
  if (grupo.size() <= kPocos && derechos) {
    elegir_tramos_de_grupo_suelto(grupo, elegidos);
  } else {
    marcas.assign(hasta - desde + 1, 0);
    elegir_tramos_por_prioridad(grupo, elegidos, marcas, desde);
  }
  // A few survivors are put in place by insertion, which is stable too and needs no buffer.
  if (elegidos.size() > kPocos) {
    std::stable_sort(elegidos.begin(), elegidos.end(), antes_por_posicion);
  } else {
    for (size_t i = 1; i < elegidos.size(); ++i) {
      const Tramo t = elegidos[i];
      size_t j = i;
      for (; j > 0 && antes_por_posicion(t, elegidos[j - 1]); --j) elegidos[j] = elegidos[j - 1];
      elegidos[j] = t;
    }
  }
  grupo.clear();
  for (const Tramo& t : elegidos) tramos[escrito++] = t;
  return escrito;
}

// Whether every span of [i, j) has the bounds of span i, as where several recognisers take
// the same value.
bool de_un_rango(const std::vector<Tramo>& tramos, size_t i, size_t j) noexcept {
  for (size_t k = i + 1; k < j; ++k)
    if (tramos[k].inicio != tramos[i].inicio || tramos[k].fin != tramos[i].fin) return false;
  return true;
}

}  // namespace

void resolver_tramos_solapados(std::vector<Tramo>& tramos) {
  if (tramos.size() < 2) return;
  ordenar_por_posicion_estable(tramos);
  // The survivors are written over the list itself, in order: no second list of its size is
  // made, and the spans before the first cluster are not moved at all.
  std::vector<Tramo> grupo;
  std::vector<Tramo> elegidos;
  std::vector<uint8_t> marcas;
  const size_t n = tramos.size();
  size_t escrito = 0;
  for (size_t i = 0; i < n;) {
    uint64_t fin_del_grupo = tramos[i].fin;
    size_t j = i + 1;
    for (; j < n && tramos[j].inicio < fin_del_grupo; ++j) fin_del_grupo = std::max(fin_del_grupo, tramos[j].fin);
    // Most spans overlap no other: they stand as they are, with no cluster made of them.
    if (j == i + 1) {
      if (escrito != i) tramos[escrito] = tramos[i];
      ++escrito;
    } else if (j == i + 2 && tramos[i].inicio < tramos[i].fin && tramos[i + 1].inicio < tramos[i + 1].fin) {
      // Two spans with bytes, the most common cluster: the second starts inside the first, so
      // whichever the span order puts first claims that byte and the other never stands. The
      // pair is settled in place, with no cluster made of it.
      const Tramo primero = tramos[i], segundo = tramos[i + 1];
      tramos[escrito++] = orden_de_tramos(segundo, primero) < 0 ? segundo : primero;
    } else if (tramos[i].inicio < tramos[i].fin && de_un_rango(tramos, i, j)) {
      // Spans of one range with bytes all claim its first byte: the first in the span order
      // stands alone, and the earliest listed of those equal to it, as the stable sort of a
      // cluster would leave them. It is found with no cluster made or sorted.
      Tramo mejor = tramos[i];
      for (size_t k = i + 1; k < j; ++k)
        if (orden_de_tramos(tramos[k], mejor) < 0) mejor = tramos[k];
      tramos[escrito++] = mejor;
    } else {
      grupo.assign(tramos.begin() + static_cast<std::ptrdiff_t>(i), tramos.begin() + static_cast<std::ptrdiff_t>(j));
      escrito = elegir_del_grupo(tramos, escrito, grupo, elegidos, marcas);
    }
    i = j;
  }
  tramos.resize(escrito);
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
