// Markers in text as the return and the detection run meet them: finding the markers of a
// 200 KB answer, listing the markers of a selection (also one made of "[" only, which must
// not rescan), raising the counters over a text, and handing out markers to values seen
// before, to new values, and to new values once the store is full and every marker made
// forgets the oldest.

#include <benchmark/benchmark.h>

#include <string>

#include "motor/nucleo/categorias.h"
#include "motor/interfaz/conversacion.h"
#include "motor/nucleo/marcadores.h"

namespace motor {
namespace {

// About 200 KB of prose with a marker every few words, in Spanish labels.
const std::string& respuesta() {
  static const std::string t = [] {
    std::string r;
    for (int i = 0; r.size() < 200000; ++i) {
      r.append("Seg\u00FAn [PERSONA_").append(std::to_string(i % 900 + 1));
      r.append("], la [MATR\u00CDCULA_").append(std::to_string(i % 50 + 1)).append("] es de [ORG_9] y no [x]. ");
    }
    return r;
  }();
  return t;
}

void BM_BuscarMarcadoresEnTexto(benchmark::State& estado) {
  const std::string& t = respuesta();
  for (auto _ : estado) benchmark::DoNotOptimize(buscar_marcadores_en_texto(t));
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * t.size()));
}
BENCHMARK(BM_BuscarMarcadoresEnTexto);

void BM_MarcadoresDeLaSeleccion(benchmark::State& estado) {
  const std::string& t = respuesta();
  for (auto _ : estado) benchmark::DoNotOptimize(marcadores_de_la_seleccion(t));
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * t.size()));
}
BENCHMARK(BM_MarcadoresDeLaSeleccion);

void BM_MarcadoresDeLaSeleccionSoloCorchetes(benchmark::State& estado) {
  const std::string t = std::string(200000, '[') + "PERSON_1]";
  for (auto _ : estado) benchmark::DoNotOptimize(marcadores_de_la_seleccion(t));
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * t.size()));
}
BENCHMARK(BM_MarcadoresDeLaSeleccionSoloCorchetes);

void BM_SubirContadoresPorEtiquetas(benchmark::State& estado) {
  const std::string& t = respuesta();
  AlmacenDeMarcadores almacen{ClavesDeHash{1, 2}};
  for (auto _ : estado) subir_contadores_por_etiquetas(almacen, t);
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * t.size()));
}
BENCHMARK(BM_SubirContadoresPorEtiquetas);

void BM_MarcadorDeUnValorConocido(benchmark::State& estado) {
  AlmacenDeMarcadores almacen{ClavesDeHash{1, 2}};
  for (int i = 0; i < 1000; ++i) marcador_del_valor(almacen, "Persona " + std::to_string(i), categoria::kPersona);
  for (auto _ : estado) benchmark::DoNotOptimize(marcador_del_valor(almacen, "Persona 500", categoria::kPersona));
}
BENCHMARK(BM_MarcadorDeUnValorConocido);

// New telephone values: each one is looked up in every form before its marker is made.
void BM_MarcadorDeValoresNuevos(benchmark::State& estado) {
  const bool lleno = estado.range(0) != 0;
  AlmacenDeMarcadores almacen{ClavesDeHash{1, 2}};
  uint64_t n = 0;
  if (lleno)
    for (; n < kMarcadoresRetenidos; ++n) marcador_del_valor(almacen, std::to_string(n), categoria::kTelefono);
  for (auto _ : estado) benchmark::DoNotOptimize(marcador_del_valor(almacen, std::to_string(n++), categoria::kTelefono));
  estado.SetItemsProcessed(static_cast<int64_t>(estado.iterations()));
}
BENCHMARK(BM_MarcadorDeValoresNuevos)->Arg(0)->Arg(1);

}  // namespace
}  // namespace motor
