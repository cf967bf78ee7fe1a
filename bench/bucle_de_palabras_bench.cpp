// The per-word loop alone (the word list and the loop's stage, every pack on), with its
// filters and with every row asked about every word, over the mixed text of the country
// benchmark and over texts of one word shape repeated: what the shape filters save is the
// ratio of the two, measured in one binary under one load.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "motor/comun/lineas_de_los_paises_de_prueba.h"
#include "motor/deteccion/orquestador.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/etapas_de_las_reglas.h"

namespace motor {
namespace {

// Index 0 is the mixed text; the others repeat one shape on one line.
constexpr std::string_view kFormas[] = {"", "123 ", "AAA ", "12345678 ", "A1B2C3D4E5 ", "Ana Ruiz "};

std::string texto_de(size_t forma, size_t bytes) {
  if (forma == 0) return texto_de_los_paises(bytes);
  std::string t;
  while (t.size() + kFormas[forma].size() <= bytes) t += kFormas[forma];
  t.append(bytes - t.size(), ' ');
  return t;
}

std::vector<EtapaDeLasReglas> etapas_del_bucle() {
  std::vector<EtapaDeLasReglas> v;
  for (const EtapaDeLasReglas& e : etapas_de_las_reglas())
    if (e.nombre == "word list" || e.nombre == "per-word loop") v.push_back(e);
  return v;
}

void correr(benchmark::State& estado, bool con_filtros) {
  const std::string texto = texto_de(static_cast<size_t>(estado.range(0)), static_cast<size_t>(estado.range(1)));
  const std::vector<EtapaDeLasReglas> etapas = etapas_del_bucle();
  std::vector<EtapaPorPalabra> filas(etapas_por_palabra().begin(), etapas_por_palabra().end());
  if (!con_filtros)
    for (EtapaPorPalabra& e : filas) e.filtro = {};
  const Perfil perfil = perfil_por_defecto();
  for (auto _ : estado) {
    const ResultadoDeLasReglas r = reconocer_con_etapas(texto, 0x3FF, perfil, false, {}, false, {etapas, filas, {}});
    benchmark::DoNotOptimize(r.tramos.data());
  }
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * texto.size()));
}

void BM_bucle_de_palabras(benchmark::State& estado) { correr(estado, true); }
void BM_bucle_de_palabras_sin_filtros(benchmark::State& estado) { correr(estado, false); }

void por_forma(benchmark::internal::Benchmark* b) {
  for (int64_t i = 0; i < static_cast<int64_t>(std::size(kFormas)); ++i) b->Args({i, 205823});
  b->Unit(benchmark::kMillisecond);
}
BENCHMARK(BM_bucle_de_palabras)->Apply(por_forma);
BENCHMARK(BM_bucle_de_palabras_sin_filtros)->Apply(por_forma);

}  // namespace
}  // namespace motor
