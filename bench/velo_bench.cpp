// Lookups in veiled lists: the shipped company-pair lists, as the word folding asks them
// for every pair of neighbouring words, and made-up lists of 1,000 and 10,000 entries,
// where a lookup must cost about the same whatever the list's size (the ten-times larger
// list at most twice as much: its index no longer fits the nearer caches). Misses come in
// the two kinds that matter: those the bounds or the first-letter set turn away, and those
// that reach the index.

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "motor/datos/listas_veladas.h"
#include "motor/texto/velo.h"
#include "motor/texto/velo_de_prueba.h"

namespace motor {
namespace {

std::vector<std::string> entradas_de(const ListaVelada& l) {
  std::vector<std::string> v;
  for (uint64_t i = 0; i < l.cuantas; ++i) {
    EstadoDelVelo velo(l.clave);
    CopiaDesvelada copia;
    desvelar_texto(velo, {l.datos, l.largo_total}, desplazamiento_de_entrada(l, i), l.largos[i], copiar_texto_desvelado,
                   &copia);
    v.push_back(copia.texto);
  }
  return v;
}

void buscar_todas(benchmark::State& estado, const ListaVelada& l, const std::vector<std::string>& palabras) {
  size_t i = 0, halladas = 0;
  for (auto _ : estado) {
    halladas += buscar_en_lista_velada(l, palabras[i]).has_value();
    if (++i == palabras.size()) i = 0;
  }
  benchmark::DoNotOptimize(halladas);
  estado.SetItemsProcessed(estado.iterations());
}

void BM_Pares_Aciertos(benchmark::State& estado) {
  static const auto palabras = entradas_de(datos::primeras_de_par_de_empresa);
  buscar_todas(estado, datos::primeras_de_par_de_empresa, palabras);
}
BENCHMARK(BM_Pares_Aciertos);

// Too short, too long, or beginning with a letter no entry begins with.
void BM_Pares_FallosSinComparar(benchmark::State& estado) {
  static const std::vector<std::string> palabras = {"de", "la", "y", "el", "verantwortungsbewusstsein", "the", "kind",
                                                    "ya", "nun", "que", "mit", "wenn"};
  buscar_todas(estado, datos::primeras_de_par_de_empresa, palabras);
}
BENCHMARK(BM_Pares_FallosSinComparar);

// Ordinary words that pass both filters and walk the entries of their length.
void BM_Pares_FallosQueComparan(benchmark::State& estado) {
  static const std::vector<std::string> palabras = {"sobre", "para", "contrato", "company", "società", "après",
                                                    "entre", "persona", "report", "avec", "eine", "comunicado"};
  buscar_todas(estado, datos::primeras_de_par_de_empresa, palabras);
}
BENCHMARK(BM_Pares_FallosQueComparan);

// A list of `n` words of 3 to 20 letters, fixed by its seed.
std::vector<std::string> palabras_inventadas(size_t n, uint32_t semilla) {
  std::mt19937 azar(semilla);
  std::vector<std::string> v;
  for (size_t i = 0; i < n; ++i) {
    std::string w(3 + azar() % 18, 'a');
    for (char& c : w) c = static_cast<char>('a' + azar() % 26);
    v.push_back(w);
  }
  return v;
}

void BM_Grande_Aciertos(benchmark::State& estado) {
  const auto palabras = palabras_inventadas(static_cast<size_t>(estado.range(0)), 1);
  const auto l = prueba::velar_palabras(palabras);
  buscar_todas(estado, l->lista, palabras);
}
BENCHMARK(BM_Grande_Aciertos)->Arg(1000)->Arg(10000);

void BM_Grande_FallosQueComparan(benchmark::State& estado) {
  const auto l = prueba::velar_palabras(palabras_inventadas(static_cast<size_t>(estado.range(0)), 1));
  buscar_todas(estado, l->lista, palabras_inventadas(1000, 2));
}
BENCHMARK(BM_Grande_FallosQueComparan)->Arg(1000)->Arg(10000);

// Ordinary words of a text asked of five lists, as the per-word tests of a name ask them:
// each list alone with the bare word, and all five with the word made ready once, which
// mixes the word's filter key once and fingerprints it at most once.
const std::vector<std::string>& palabras_de_un_texto() {
  static const std::vector<std::string> palabras = {"garcia", "empresa", "sobre", "madrid", "contrato", "ana",
                                                    "holding", "report", "persona", "gmbh", "the", "banco"};
  return palabras;
}
const ListaVelada* const* cinco_listas() {
  static const auto a = prueba::velar_palabras(palabras_inventadas(1000, 3), 11);
  static const auto b = prueba::velar_palabras(palabras_inventadas(1000, 4), 12);
  static const auto c = prueba::velar_palabras({"garcia", "ana", "gmbh", "banco", "holding"}, 13);
  static const ListaVelada* const listas[5] = {&a->lista, &b->lista, &c->lista, &datos::primeras_de_par_de_empresa,
                                               &a->lista};
  return listas;
}

void BM_CincoListas_PalabraSuelta(benchmark::State& estado) {
  const ListaVelada* const* listas = cinco_listas();
  const auto& palabras = palabras_de_un_texto();
  size_t i = 0, halladas = 0;
  for (auto _ : estado) {
    for (int k = 0; k < 5; ++k) halladas += buscar_en_lista_velada(*listas[k], palabras[i]).has_value();
    if (++i == palabras.size()) i = 0;
  }
  benchmark::DoNotOptimize(halladas);
  estado.SetItemsProcessed(estado.iterations());
}
BENCHMARK(BM_CincoListas_PalabraSuelta);

void BM_CincoListas_PalabraPreparada(benchmark::State& estado) {
  const ListaVelada* const* listas = cinco_listas();
  const auto& palabras = palabras_de_un_texto();
  size_t i = 0, halladas = 0;
  for (auto _ : estado) {
    PalabraParaListas preparada(palabras[i]);
    for (int k = 0; k < 5; ++k) halladas += buscar_en_lista_velada(*listas[k], preparada).has_value();
    if (++i == palabras.size()) i = 0;
  }
  benchmark::DoNotOptimize(halladas);
  estado.SetItemsProcessed(estado.iterations());
}
BENCHMARK(BM_CincoListas_PalabraPreparada);

}  // namespace
}  // namespace motor
