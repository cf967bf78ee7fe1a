// The folded lookups run for nearly every capitalised word of every text: these walk the
// words of 1 MiB of the shared mixed paragraph and look each one up, folded, in a built-in
// list. The key folds into a stack buffer; the `con_copia` row folds into a new string
// first, as every lookup did before, to show what the buffer spares.
#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "bench/parrafo_mezclado.h"
#include "motor/datos/listas_veladas.h"
#include "motor/reglas/reconocedores/palabras_conocidas.h"
#include "motor/texto/listas_plegadas.h"
#include "motor/texto/plegado.h"

namespace motor {
namespace {

struct Palabras {
  std::string texto;
  std::vector<std::string_view> palabras;
};

const Palabras& palabras_de_un_mib() {
  static const Palabras p = [] {
    Palabras r;
    while (r.texto.size() < (size_t{1} << 20)) {
      r.texto += banco::kParrafo;
      r.texto += '\n';
    }
    for (const TramoDePalabra& t : palabras_del_texto(r.texto)) r.palabras.push_back(std::string_view(r.texto).substr(t.inicio, t.fin - t.inicio));
    return r;
  }();
  return p;
}

template <typename Busqueda>
void recorrer(benchmark::State& estado, Busqueda&& busqueda) {
  const Palabras& p = palabras_de_un_mib();
  for (auto _ : estado) {
    size_t halladas = 0;
    for (const std::string_view w : p.palabras) halladas += busqueda(w);
    benchmark::DoNotOptimize(halladas);
  }
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * static_cast<int64_t>(p.texto.size()));
  estado.SetItemsProcessed(static_cast<int64_t>(estado.iterations()) * static_cast<int64_t>(p.palabras.size()));
}

void BM_buscar_plegado_en_lista_velada(benchmark::State& estado) {
  recorrer(estado, [](std::string_view w) { return buscar_plegado_en_lista_velada(datos::no_segundo_apellido_tratamientos, w); });
}
BENCHMARK(BM_buscar_plegado_en_lista_velada);

void BM_buscar_plegado_en_lista_velada_con_copia(benchmark::State& estado) {
  recorrer(estado, [](std::string_view w) {
    return buscar_en_lista_velada(datos::no_segundo_apellido_tratamientos, plegar_por_caracteres(w)).has_value();
  });
}
BENCHMARK(BM_buscar_plegado_en_lista_velada_con_copia);

void BM_buscar_plegado_en_lista_velada_de_registro(benchmark::State& estado) {
  static ListaPlegadaDiferida diferida(datos::no_segundo_apellido_instituciones);
  recorrer(estado, [](std::string_view w) { return buscar_plegado_en_lista_velada_de_registro(diferida, w); });
}
BENCHMARK(BM_buscar_plegado_en_lista_velada_de_registro);

void BM_buscar_palabra_corta_en_lista_velada(benchmark::State& estado) {
  recorrer(estado, [](std::string_view w) { return buscar_palabra_corta_en_lista_velada(datos::no_segundo_apellido_nombres, w); });
}
BENCHMARK(BM_buscar_palabra_corta_en_lista_velada);

void BM_es_palabra_libre(benchmark::State& estado) {
  recorrer(estado, [](std::string_view w) { return es_palabra_libre(w); });
}
BENCHMARK(BM_es_palabra_libre);

}  // namespace
}  // namespace motor
