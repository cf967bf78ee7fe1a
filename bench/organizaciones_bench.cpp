// The organisation recogniser alone on texts of 256 KiB and 1 MiB that hold hundreds of
// organisations: names closed by legal forms in six languages, partnerships whose one name
// word must be looked up in lower case elsewhere in the text, AG names that ask for their
// context, known names, trade marks and copyright notices, among capitalised words that name
// nothing. The time per byte should stay the same at both sizes.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <utility>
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

// The text cut to `bytes` at most, back to the end of its last whole character.
std::string recortado(std::string t, size_t bytes) {
  t.resize(bytes);
  while (!t.empty() && (static_cast<unsigned char>(t.back()) & 0xC0) == 0x80) t.pop_back();
  if (!t.empty() && static_cast<unsigned char>(t.back()) >= 0xC0) t.pop_back();
  return t;
}

std::string texto_de(size_t bytes) {
  std::string t;
  for (size_t i = 0; t.size() < bytes; ++i) t += kFrases[i % std::size(kFrases)];
  return recortado(std::move(t), bytes);
}

// The recogniser over the text, with the organisations it finds and the bytes per second.
void medir(benchmark::State& estado, const std::string& texto) {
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

void BM_detectar_organizaciones(benchmark::State& estado) {
  const std::string texto = texto_de(static_cast<size_t>(estado.range(0)));
  medir(estado, texto);
}
BENCHMARK(BM_detectar_organizaciones)->Arg(256 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

// Hundreds of organisations with names of their own, each named again later by its core
// (Talleres Kabude S.L. ... luego Talleres Kabude), beside group headings and firms joined by
// "&": the cores are gathered once and all their mentions found in one walk, and the text is
// asked once whether it names a parliamentary group, so the time per byte stays the same
// from 64 KiB to 1 MiB however many cores there are.
std::string nombre_propio(size_t n) {
  static constexpr std::string_view kSilabas[] = {"ka", "bu", "de", "lo", "mi", "ra", "so", "ti", "ve", "zu"};
  std::string w = "Z";
  for (int k = 0; k < 4; ++k, n /= 10) w += kSilabas[n % 10];
  return w;
}

std::string texto_con_nucleos(size_t bytes) {
  std::string t;
  for (size_t i = 0; t.size() < bytes; ++i) {
    const std::string n = nombre_propio(i);
    t += "Firm\u00F3 con Talleres " + n + " S.L. el acuerdo y luego Talleres " + n + " pag\u00F3 a " +
         nombre_propio(i + 5000) + " & Partners; el Grupo " + n + " crece.\n";
  }
  return recortado(std::move(t), bytes);
}

void BM_nucleos_y_menciones(benchmark::State& estado) {
  const std::string texto = texto_con_nucleos(static_cast<size_t>(estado.range(0)));
  medir(estado, texto);
}
BENCHMARK(BM_nucleos_y_menciones)->Arg(64 * 1024)->Arg(256 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

}  // namespace
