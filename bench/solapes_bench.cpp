// The overlap settlement as the rules leave it: a long text with many small clusters of
// spans that claim the same bytes, and one cluster of hundreds of nested spans, which the
// coverage marks must keep as cheap as the bytes they cover.

#include <benchmark/benchmark.h>

#include <vector>

#include "motor/deteccion/solapes.h"
#include "motor/nucleo/categorias.h"

namespace motor {
namespace {

// Every 40 bytes three spans over one value: the whole, a part, and a longer one.
std::vector<Tramo> grupos_pequenos(size_t grupos) {
  std::vector<Tramo> tramos;
  for (size_t g = 0; g < grupos; ++g) {
    const uint64_t a = g * 40;
    tramos.push_back({a, a + 12, categoria::kPersona, 1, 0});
    tramos.push_back({a + 4, a + 12, categoria::kTelefono, 2, 0});
    tramos.push_back({a, a + 30, categoria::kPendiente, 1, 0});
  }
  return tramos;
}

// Spans nested around one centre, each a byte wider on both sides.
std::vector<Tramo> un_grupo_anidado(size_t cuantos) {
  std::vector<Tramo> tramos;
  for (size_t i = 0; i < cuantos; ++i)
    tramos.push_back({cuantos - i, cuantos + i + 1, static_cast<uint8_t>(200 + i % 40), 1, 0});
  return tramos;
}

void resolver(benchmark::State& estado, const std::vector<Tramo>& base) {
  for (auto _ : estado) {
    std::vector<Tramo> tramos = base;
    resolver_tramos_solapados(tramos);
    benchmark::DoNotOptimize(tramos.data());
  }
  estado.SetItemsProcessed(estado.iterations() * static_cast<int64_t>(base.size()));
}

void BM_GruposPequenos(benchmark::State& estado) { resolver(estado, grupos_pequenos(5000)); }
void BM_GrupoAnidado(benchmark::State& estado) { resolver(estado, un_grupo_anidado(500)); }
BENCHMARK(BM_GruposPequenos);
BENCHMARK(BM_GrupoAnidado);

}  // namespace
}  // namespace motor
