// A country signal asked again within one run, beside the first question of a new run: the
// rules ask a signal once per candidate, so the repeated answer must cost one slot read
// whatever the text's length, while only the first pays for the literal search and the
// word scan.

#include <benchmark/benchmark.h>

#include <string>

#include "motor/nucleo/categorias.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/paises/senales_de_pais.h"

namespace motor {
namespace {

std::string texto_de(size_t largo) {
  std::string t;
  while (t.size() < largo) t += "El titular reside en la calle Mayor 12 y paga 35 euros al mes. ";
  t.resize(largo);
  return t;
}

const Perfil& perfil() {
  static const Perfil p = perfil_por_defecto();
  return p;
}

PasadaDeLasReglas pasada_sobre(std::string_view texto) {
  return PasadaDeLasReglas(texto, kPaqueteIngles, perfil(), *perfil().catalogo, false, {}, false, apagadas_de_serie());
}

void BM_SenalRepetida(benchmark::State& estado) {
  const std::string texto = texto_de(static_cast<size_t>(estado.range(0)));
  const PasadaDeLasReglas pasada = pasada_sobre(texto);
  benchmark::DoNotOptimize(senales_de_canada(pasada));
  for (auto _ : estado) benchmark::DoNotOptimize(senales_de_canada(pasada));
}
BENCHMARK(BM_SenalRepetida)->Arg(1 << 10)->Arg(1 << 16)->Arg(1 << 20);

// The first question of a run: the whole text is searched.
void BM_SenalNueva(benchmark::State& estado) {
  const std::string texto = texto_de(static_cast<size_t>(estado.range(0)));
  for (auto _ : estado) benchmark::DoNotOptimize(senales_de_canada(texto));
  estado.SetBytesProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(BM_SenalNueva)->Arg(1 << 10)->Arg(1 << 16)->Arg(1 << 20);

}  // namespace
}  // namespace motor
