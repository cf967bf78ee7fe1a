// The word-class classifier over 1 MiB of the shared mixed paragraph, repeated: every word of the text alone
// (the short path, what the recognisers ask about each candidate), every two neighbouring
// words, and every line (the long path through the word windows and the pair rule).

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "bench/parrafo_mezclado.h"
#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"
#include "motor/texto/plegado.h"

namespace motor {
namespace {

constexpr size_t kBytes = 1 << 20;

std::string texto_mixto() {
  std::string t;
  while (t.size() + banco::kParrafo.size() + 1 <= kBytes) {
    t += banco::kParrafo;
    t += '\n';
  }
  t.append(kBytes - t.size(), ' ');
  return t;
}

void clasificar_palabras(benchmark::State& estado) {
  const std::string texto = texto_mixto();
  const std::vector<TramoDePalabra> palabras = palabras_del_texto(texto);
  const size_t juntas = static_cast<size_t>(estado.range(0));
  CatalogoDeReglas catalogo;
  catalogo_de_reglas(catalogo);
  for (auto _ : estado) {
    unsigned con_clase = 0;
    for (size_t k = 0; k + juntas <= palabras.size(); ++k) {
      const std::string_view t(texto.data() + palabras[k].inicio, palabras[k + juntas - 1].fin - palabras[k].inicio);
      con_clase += categoria_de_la_palabra(t, catalogo, false) != kSinClase;
    }
    benchmark::DoNotOptimize(con_clase);
  }
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * static_cast<int64_t>(texto.size()));
}
BENCHMARK(clasificar_palabras)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void clasificar_lineas(benchmark::State& estado) {
  const std::string texto = texto_mixto();
  std::vector<std::string_view> lineas;
  for (size_t desde = 0; desde < texto.size();) {
    size_t fin = texto.find('\n', desde);
    if (fin == std::string::npos) fin = texto.size();
    lineas.emplace_back(texto.data() + desde, fin - desde);
    desde = fin + 1;
  }
  CatalogoDeReglas catalogo;
  catalogo_de_reglas(catalogo);
  for (auto _ : estado) {
    unsigned con_clase = 0;
    for (const std::string_view l : lineas) con_clase += categoria_de_la_palabra(l, catalogo, true) != kSinClase;
    benchmark::DoNotOptimize(con_clase);
  }
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * static_cast<int64_t>(texto.size()));
}
BENCHMARK(clasificar_lineas)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace motor
