// Stages of the detection run over texts with growing numbers of occurrences (1k, 10k, 100k):
// hand values, the hand-range tests of the value and name memories, older spans taking a
// conversation term's range, the cut of cuttable spans, and the markers of remembered names.
// Each must stay linear in the number of occurrences.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "motor/deteccion/ejecucion.h"
#include "motor/deteccion/etapas.h"
#include "motor/texto/tabla_de_terminos.h"
#include "motor/interfaz/conversacion.h"
#include "motor/interfaz/estado_del_motor.h"
#include "motor/nucleo/categorias.h"
#include "motor/nucleo/perfil.h"

namespace motor {
namespace {

Conversacion conversacion_nueva() {
  return Conversacion{perfil_por_defecto(), AlmacenDeMarcadores(claves_frescas(kTablasDelAlmacen))};
}

std::string repetido(std::string_view pieza, size_t veces) {
  std::string t;
  t.reserve(pieza.size() * veces);
  for (size_t i = 0; i < veces; ++i) t += pieza;
  return t;
}

void por_ocurrencias(benchmark::internal::Benchmark* b) {
  b->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity(benchmark::oN);
}

// Every occurrence of the hand value overlaps a rule span only partly, so each one grows a
// hand span over the union.
void BM_ValorAManoEnCadaOcurrencia(benchmark::State& estado) {
  const size_t n = static_cast<size_t>(estado.range(0));
  constexpr std::string_view kPieza = "Vino Ana Perez hoy. ";
  const std::string texto = repetido(kPieza, n);
  std::vector<Tramo> tramos;
  for (size_t i = 0; i < n; ++i) {
    const uint64_t base = i * kPieza.size();
    tramos.push_back({base + 9, base + 18, categoria::kPersona, 1, 0});  // "Perez hoy"
  }
  Conversacion c = conversacion_nueva();
  c.almacen.valores_a_mano.push_back({"ana perez", 1});
  for (auto _ : estado) {
    std::vector<Tramo> copia = tramos;
    benchmark::DoNotOptimize(tapar_valores_y_columnas_a_mano(c, texto, copia).data());
  }
  estado.SetComplexityN(static_cast<int64_t>(n));
}
BENCHMARK(BM_ValorAManoEnCadaOcurrencia)->Apply(por_ocurrencias);

// Spans and hand ranges of the same number, the ranges listed in the opposite order.
struct SpansYRangos {
  std::string texto;
  std::vector<Tramo> tramos;
  std::vector<RangoDeBytes> a_mano;
  explicit SpansYRangos(size_t n, uint8_t categoria) : texto(repetido("Ana Ruiz Gil, ", n)) {
    for (size_t i = 0; i < n; ++i) {
      const uint64_t base = i * 14;
      tramos.push_back({base, base + 12, categoria, 2, 0});
      a_mano.push_back({(n - 1 - i) * 14, (n - 1 - i) * 14 + 12});
    }
  }
};

void BM_MemoriaDeValoresConRangosAMano(benchmark::State& estado) {
  const size_t n = static_cast<size_t>(estado.range(0));
  const SpansYRangos d(n, categoria::kOrganizacion);
  DecisionDeLaPolitica decision;
  decision.codigos_a_limpiar = {categoria::kOrganizacion, categoria::kTelefono, categoria::kIdentificador};
  for (auto _ : estado) {
    Conversacion c = conversacion_nueva();
    recordar_valores_del_texto(c, d.texto, d.tramos, d.a_mano, d.a_mano, decision);
    benchmark::DoNotOptimize(c.almacen.valores_recordados.size());
  }
  estado.SetComplexityN(static_cast<int64_t>(n));
}
BENCHMARK(BM_MemoriaDeValoresConRangosAMano)->Apply(por_ocurrencias);

void BM_AprendizajeConRangosAMano(benchmark::State& estado) {
  const size_t n = static_cast<size_t>(estado.range(0));
  const SpansYRangos d(n, categoria::kPersona);
  const std::vector<RangoDeBytes> personas_antes;
  for (auto _ : estado) {
    Conversacion c = conversacion_nueva();
    aprender_nombres_del_texto(NombresDelModelo{}, c, d.texto, d.tramos, d.a_mano, {});
    aprender_personas_nuevas(NombresDelModelo{}, c, d.texto, d.tramos, personas_antes, d.a_mano);
    benchmark::DoNotOptimize(c.almacen.aprendidos.size());
  }
  estado.SetComplexityN(static_cast<int64_t>(n));
}
BENCHMARK(BM_AprendizajeConRangosAMano)->Apply(por_ocurrencias);

// Every match of the remembered name holds an older person span on its surname, which
// takes the match's range.
void BM_TramosAnterioresTomanElTermino(benchmark::State& estado) {
  const size_t n = static_cast<size_t>(estado.range(0));
  constexpr std::string_view kPieza = "Ana Ruiz y ";
  const std::string texto = repetido(kPieza, n);
  std::vector<Tramo> tramos;
  for (size_t i = 0; i < n; ++i) {
    const uint64_t base = i * kPieza.size();
    tramos.push_back({base + 4, base + 8, categoria::kPersona, 1, 0});
  }
  Conversacion c = conversacion_nueva();
  preparar_termino(c.almacen.terminos_recordados, "Ana Ruiz");
  for (auto _ : estado) {
    std::vector<Tramo> copia = tramos;
    anadir_terminos_de_la_conversacion(c, texto, copia);
    benchmark::DoNotOptimize(copia.data());
  }
  estado.SetComplexityN(static_cast<int64_t>(n));
}
BENCHMARK(BM_TramosAnterioresTomanElTermino)->Apply(por_ocurrencias);

// Every cuttable span holds one new listed-value span that cuts it in two.
void BM_CortarTramosCortables(benchmark::State& estado) {
  const size_t n = static_cast<size_t>(estado.range(0));
  constexpr std::string_view kPieza = "Calle Mayor 12 Madrid; ";
  const std::string texto = repetido(kPieza, n);
  std::vector<Tramo> tramos;
  for (size_t i = 0; i < n; ++i) tramos.push_back({i * kPieza.size(), i * kPieza.size() + 21, categoria::kPendiente, 1, 0});
  for (size_t i = n; i-- > 0;) tramos.push_back({i * kPieza.size() + 6, i * kPieza.size() + 11, categoria::kDireccion, 2, 0});
  for (auto _ : estado) {
    std::vector<Tramo> copia = tramos;
    cortar_tramos_cortables(texto, copia, n);
    benchmark::DoNotOptimize(copia.data());
  }
  estado.SetComplexityN(static_cast<int64_t>(n));
}
BENCHMARK(BM_CortarTramosCortables)->Apply(por_ocurrencias);

// Distinct conversation-term spans against a full list of remembered names, some written
// with other spacing.
void BM_MarcadoresDeRecordados(benchmark::State& estado) {
  const size_t n = static_cast<size_t>(estado.range(0));
  std::string texto;
  std::vector<Tramo> tramos;
  for (size_t i = 0; i < n; ++i) {
    const std::string nombre = "Nombre" + std::to_string(i) + "  Apellido" + std::to_string(i);
    tramos.push_back({texto.size(), texto.size() + nombre.size(), categoria::kRecordado, 1, 0});
    texto += nombre + ", ";
  }
  std::vector<std::string> recordados;
  for (size_t i = 0; i < 2048; ++i) recordados.push_back("Nombre" + std::to_string(i) + " Apellido" + std::to_string(i));
  DecisionDeLaPolitica decision;
  decision.codigos_a_limpiar = {categoria::kRecordado};
  for (auto _ : estado) {
    estado.PauseTiming();
    Conversacion c = conversacion_nueva();
    c.almacen.recordados = recordados;
    estado.ResumeTiming();
    preparar_marcadores_de_recordados(c.almacen, texto, tramos, decision);
    benchmark::DoNotOptimize(c.almacen.marcador_por_valor.size());
  }
  estado.SetComplexityN(static_cast<int64_t>(n));
}
BENCHMARK(BM_MarcadoresDeRecordados)->Apply(por_ocurrencias);

}  // namespace
}  // namespace motor
