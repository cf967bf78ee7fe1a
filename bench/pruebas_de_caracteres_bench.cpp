// The digit-run tests of the identifier rules over long runs, where they read eight bytes
// at a time, beside the same answer from a byte loop: account numbers, CLABEs and digit
// tables make runs of dozens or hundreds of digits, and a rule asks about them per candidate.

#include <benchmark/benchmark.h>

#include <string>

#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

bool byte_a_byte(std::string_view s) {
  for (const char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}

void BM_SoloDigitos(benchmark::State& estado) {
  const std::string cifras(static_cast<size_t>(estado.range(0)), '7');
  for (auto _ : estado) {
    benchmark::DoNotOptimize(cifras.data());
    benchmark::DoNotOptimize(solo_digitos(cifras, 0, cifras.size()));
  }
  estado.SetBytesProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(BM_SoloDigitos)->Arg(16)->Arg(64)->Arg(1024);

void BM_SoloDigitosByteAByte(benchmark::State& estado) {
  const std::string cifras(static_cast<size_t>(estado.range(0)), '7');
  for (auto _ : estado) {
    benchmark::DoNotOptimize(cifras.data());
    benchmark::DoNotOptimize(byte_a_byte(cifras));
  }
  estado.SetBytesProcessed(estado.iterations() * estado.range(0));
}
BENCHMARK(BM_SoloDigitosByteAByte)->Arg(16)->Arg(64)->Arg(1024);

void BM_TokensAnterioresEnLaLinea(benchmark::State& estado) {
  // A label far back on a long line of a table: every gap is scanned for a line feed.
  std::string texto = "cabecera\n";
  for (int k = 0; k < 40; ++k) texto += "columna                 ";
  texto += "8-123-456";
  const auto fichas = palabras_del_texto(texto);
  for (auto _ : estado) {
    benchmark::DoNotOptimize(tokens_anteriores_en_la_linea(texto, fichas, 0, fichas.size() - 1));
  }
}
BENCHMARK(BM_TokensAnterioresEnLaLinea);

}  // namespace
}  // namespace motor
