// One run of the rule orchestrator over texts of growing length: the frame's own cost
// (the word list, the name stage, the per-word loop, the closing stage's gates, merge and
// filters) must stay linear in the text as the recognisers fill their places.

#include <benchmark/benchmark.h>

#include <string>

#include "motor/deteccion/orquestador.h"
#include "motor/nucleo/perfil.h"

namespace motor {
namespace {

// A letter-like paragraph with identifiers, a gazette reference, names and a company.
std::string texto_de(size_t bytes) {
  static const std::string parrafo =
      "Estimada Sra. Ana María Ruiz Gil:\n"
      "Le escribimos en nombre de Talleres del Norte, S.L. (CIF B12345678) en relación con el pedido REF-2291, "
      "publicado en el BOE-A-2023-12345. Puede llamarnos al +34 600 123 456 o escribir a ana.ruiz@example.com; "
      "el importe de 1.250,00 EUR se abonará en la cuenta ES91 2100 0418 4502 0005 1332.\n"
      "Dear Mr John O'Neill, please find attached the invoice for Acme Widgets Ltd <ref 44/2023>.\n";
  std::string t;
  t.reserve(bytes + parrafo.size());
  while (t.size() < bytes) t += parrafo;
  return t;
}

void BM_Orquestador(benchmark::State& estado) {
  const std::string texto = texto_de(static_cast<size_t>(estado.range(0)));
  const Perfil perfil = perfil_por_defecto();
  for (auto _ : estado) {
    ResultadoDeLasReglas r = reconocer_con_todas_las_etapas(texto, 0x3FF, perfil, false, {}, false);
    benchmark::DoNotOptimize(r.tramos.data());
  }
  estado.SetBytesProcessed(estado.iterations() * static_cast<int64_t>(texto.size()));
}
BENCHMARK(BM_Orquestador)->RangeMultiplier(4)->Range(1 << 10, 1 << 20);

}  // namespace
}  // namespace motor
