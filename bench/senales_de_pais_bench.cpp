// A country signal asked again about the same text, beside the first question about a new
// one: the rules ask a signal once per candidate, so the repeated answer must cost one
// fingerprint whatever the text's length, while only the first pays for the literal search
// and the word scan.

#include <benchmark/benchmark.h>

#include <string>

#include "motor/reglas/paises/senales_de_pais.h"

namespace motor {
namespace {

std::string texto_de(size_t largo) {
  std::string t;
  while (t.size() < largo) t += "El titular reside en la calle Mayor 12 y paga 35 euros al mes. ";
  t.resize(largo);
  return t;
}

void BM_SenalRepetida(benchmark::State& estado) {
  const std::string texto = texto_de(static_cast<size_t>(estado.range(0)));
  benchmark::DoNotOptimize(senales_de_canada(texto));
  for (auto _ : estado) benchmark::DoNotOptimize(senales_de_canada(texto));
}
BENCHMARK(BM_SenalRepetida)->Arg(1 << 10)->Arg(1 << 16)->Arg(1 << 20);

// Two texts in turn, so that every question replaces the stored answer.
void BM_SenalNueva(benchmark::State& estado) {
  const std::string a = texto_de(static_cast<size_t>(estado.range(0))), b = a + " ";
  bool turno = false;
  for (auto _ : estado) {
    benchmark::DoNotOptimize(senales_de_canada(turno ? a : b));
    turno = !turno;
  }
  estado.SetBytesProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(BM_SenalNueva)->Arg(1 << 10)->Arg(1 << 16)->Arg(1 << 20);

}  // namespace
}  // namespace motor
