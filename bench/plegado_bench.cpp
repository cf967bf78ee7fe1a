// Folding runs over every word of every text the engine reads, several times; these
// measure it on a realistic paragraph mixing Spanish, German, French, Greek and Russian,
// with names, an e-mail address, a company and a phone number.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <string_view>

#include "bench/parrafo_mezclado.h"
#include "motor/texto/plegado.h"

namespace {

using motor::banco::kParrafo;

void BM_palabras_plegadas_con_posiciones(benchmark::State& estado) {
  for (auto _ : estado) benchmark::DoNotOptimize(motor::palabras_plegadas_con_posiciones(kParrafo));
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * static_cast<int64_t>(kParrafo.size()));
}
BENCHMARK(BM_palabras_plegadas_con_posiciones);

void BM_plegar_texto(benchmark::State& estado) {
  for (auto _ : estado) benchmark::DoNotOptimize(motor::plegar_texto(kParrafo));
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * static_cast<int64_t>(kParrafo.size()));
}
BENCHMARK(BM_plegar_texto);

void BM_plegar_palabra_corta(benchmark::State& estado) {
  const auto palabras = motor::palabras_de_letras(kParrafo);
  for (auto _ : estado) {
    for (const motor::TramoDePalabra& p : palabras)
      benchmark::DoNotOptimize(motor::plegar_palabra_corta(kParrafo.substr(p.inicio, p.fin - p.inicio)));
  }
  estado.SetItemsProcessed(static_cast<int64_t>(estado.iterations()) * static_cast<int64_t>(palabras.size()));
}
BENCHMARK(BM_plegar_palabra_corta);

// The walk a phrase recogniser makes: word by word, judging every gap.
void BM_recorrido_de_huecos(benchmark::State& estado) {
  for (auto _ : estado) {
    size_t huecos = 0;
    std::optional<size_t> inicio = motor::inicio_de_la_siguiente_palabra(kParrafo, 0);
    while (inicio) {
      const motor::Hueco h = motor::hueco_hasta_la_siguiente_palabra(kParrafo, motor::fin_de_palabra(kParrafo, *inicio));
      ++huecos;
      if (h.clase == motor::ClaseDeHueco::SinMasPalabras) break;
      inicio = h.siguiente;
    }
    benchmark::DoNotOptimize(huecos);
  }
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * static_cast<int64_t>(kParrafo.size()));
}
BENCHMARK(BM_recorrido_de_huecos);

}  // namespace
