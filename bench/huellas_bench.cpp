// Fingerprint lookups as the rule passes ask them, for every token window of every text:
// a phrase-table probe that hits, one that the last-word filters turn away before any
// hashing, and one that passes the filters and misses; the token-table probe at a token
// that starts a phrase and at one that starts none; the folded word fingerprint; and the
// whole-text test against the place-name table.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "motor/texto/huellas.h"
#include "motor/nucleo/catalogo_de_reglas.h"

namespace motor {
namespace {

const CatalogoDeReglas& catalogo() {
  static const auto c = nuevo_catalogo_de_reglas();
  return *c;
}

void buscar_frase(benchmark::State& estado, std::vector<std::string_view> fichas) {
  const TablaDeFrases& t = catalogo().rotulos_de_telefono;
  size_t halladas = 0;
  for (auto _ : estado) {
    benchmark::DoNotOptimize(fichas.data());
    halladas += buscar_frase_en_tabla(t, fichas.data(), fichas.size());
  }
  benchmark::DoNotOptimize(halladas);
  estado.SetItemsProcessed(estado.iterations());
}

void BM_FraseAcertada(benchmark::State& estado) { buscar_frase(estado, {"celular"}); }
void BM_FraseFiltrada(benchmark::State& estado) { buscar_frase(estado, {"zzzz"}); }
void BM_FraseFallada(benchmark::State& estado) { buscar_frase(estado, {"mobiles"}); }
BENCHMARK(BM_FraseAcertada);
BENCHMARK(BM_FraseFiltrada);
BENCHMARK(BM_FraseFallada);

void probar_token(benchmark::State& estado, std::string texto) {
  const std::vector<TramoDePalabra> fichas = palabras_del_texto(texto);
  size_t halladas = 0;
  for (auto _ : estado) {
    benchmark::DoNotOptimize(texto.data());
    halladas += frase_de_tabla_desde_token(catalogo().frases_ante_nombre_es, texto, fichas, 0).encontrada;
  }
  benchmark::DoNotOptimize(halladas);
  estado.SetItemsProcessed(estado.iterations());
}

void BM_TokenConFrase(benchmark::State& estado) { probar_token(estado, "la doctora Ana Ruiz"); }
void BM_TokenSinFrase(benchmark::State& estado) { probar_token(estado, "contrato de arrendamiento"); }
BENCHMARK(BM_TokenConFrase);
BENCHMARK(BM_TokenSinFrase);

void BM_HuellaDePalabra(benchmark::State& estado) {
  const std::string_view palabras[] = {"\xC3\x81vila", "Mart\xC3\xADnez", "Stra\xC3\x9F" "e", "ordinary"};
  size_t i = 0;
  uint64_t h = 0;
  for (auto _ : estado) {
    h ^= huella_de_palabra(0x1234, palabras[i]);
    i = (i + 1) % 4;
  }
  benchmark::DoNotOptimize(h);
  estado.SetItemsProcessed(estado.iterations());
}
BENCHMARK(BM_HuellaDePalabra);

void BM_TextoEnTablaFija(benchmark::State& estado) {
  size_t halladas = 0;
  for (auto _ : estado) halladas += palabras_en_tablas_fijas("Bosnia y Herzegovina");
  benchmark::DoNotOptimize(halladas);
  estado.SetItemsProcessed(estado.iterations());
}
BENCHMARK(BM_TextoEnTablaFija);

}  // namespace
}  // namespace motor
