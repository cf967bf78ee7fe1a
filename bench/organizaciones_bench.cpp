// The organisation recogniser alone on texts of 256 KiB and 1 MiB that hold hundreds of
// organisations: names closed by legal forms in six languages, partnerships whose one name
// word must be looked up in lower case elsewhere in the text, AG names that ask for their
// context, known names, trade marks and copyright notices, among capitalised words that name
// nothing. The time per byte should stay the same at both sizes.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/reglas/organizaciones/organizaciones.h"

namespace {

constexpr std::string_view kFrases[] = {
    "La factura de Construcciones Aldama S.L. vence el lunes; Mar\u00EDa la revisa.\n",
    "Our account at Northwind Traders Ltd was closed, said Peter in London.\n",
    "Wir schreiben von M\u00FCller & S\u00F6hne GmbH aus K\u00F6ln an die Brunner AG, Z\u00FCrich, wegen der Lieferung.\n",
    "Commande chez Boulangerie Martin SARL hier soir, puis chez Dupont et Fils.\n",
    "Il cliente Rossi Costruzioni S.r.l. ha pagato la UNESCO e le Nazioni Unite.\n",
    "A Construtora Horizonte Ltda. enviou a fatura ao Banco do Brasil.\n",
    "Invest in Harbour LP now, before the harbour closes; Summit Partners LP agrees.\n",
    "Usamos Zorblat\u00AE desde \u00A9 2021 Zorblat Labs Iberia; Nota Importante: Ver Anexo.\n",
    "Sin datos en esta L\u00EDnea Que Empieza Con May\u00FAsculas Y Sigue As\u00ED Hasta El Final.\n",
};

std::string texto_de(size_t bytes) {
  std::string t;
  for (size_t i = 0; t.size() < bytes; ++i) t += kFrases[i % std::size(kFrases)];
  t.resize(bytes);
  while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
  if (!t.empty() && static_cast<unsigned char>(t.back()) >= 0xC0) t.pop_back();
  return t;
}

void BM_detectar_organizaciones(benchmark::State& estado) {
  const std::string texto = texto_de(static_cast<size_t>(estado.range(0)));
  size_t halladas = 0;
  for (auto _ : estado) {
    std::vector<motor::Tramo> tramos;
    motor::detectar_organizaciones(texto, 0x3C3, tramos);
    halladas = tramos.size();
    benchmark::DoNotOptimize(tramos.data());
  }
  estado.counters["organizaciones"] = static_cast<double>(halladas);
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * texto.size()));
}
BENCHMARK(BM_detectar_organizaciones)->Arg(256 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

}  // namespace
