// The layout name pass over a pasted staff table (name, e-mail, telephone, department) of
// 5,000, 10,000 and 20,000 rows, the last about 1 MiB: the time per row must stay flat.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/memorias_de_la_llamada.h"
#include "motor/reglas/personas/pasada_de_personas.h"

namespace motor {
namespace {

// Builds the same table for the same row count: a header line, then one tab-separated line per
// row, with every field computed from the row index.
std::string tabla_de_personal(size_t filas) {
  static constexpr const char* kNombres[] = {"Ana", "Luis", "Marta", "Jorge", "Lucía", "Pablo", "Elena", "Sergio",
                                             "Carmen", "Javier", "Nuria", "Óscar", "Irene", "Raúl", "Sara", "Diego"};
  static constexpr const char* kApellidos[] = {"Ruiz", "Gómez", "Vidal", "Sánchez", "Iglesias", "Moreno", "Navarro",
                                               "Castro", "Ortega", "Delgado", "Romero", "Serrano", "Molina", "Blanco",
                                               "Herrera", "Prieto", "Fuentes", "Cabrera", "Vega", "Rojas"};
  static constexpr const char* kDepartamentos[] = {"Ventas", "Compras", "Legal", "Sistemas", "Calidad"};
  std::string t = "Nombre\tCorreo\tTeléfono\tDepartamento\n";
  for (size_t i = 0; i < filas; ++i) {
    // The three indices count like an odometer, so 16 * 20 * 20 = 6,400 rows pass before a full
    // name repeats: row 325 gives Pablo Ruiz Gómez, and row 6400 is Ana Ruiz Ruiz again, as row 0.
    // The divisors and moduli are the array lengths and must change with them.
    const char* nombre = kNombres[i % 16];
    const char* apellido1 = kApellidos[(i / 16) % 20];
    const char* apellido2 = kApellidos[(i / 320) % 20];
    t += nombre;
    t += ' ';
    t += apellido1;
    t += ' ';
    t += apellido2;
    t += '\t';
    t += "empleado" + std::to_string(i) + "@acme.es\t+34 6";
    // Starting at 10000000 keeps eight digits at these sizes, which the 2-3-3 cut needs; after the
    // 6 already written, row 1 reads +34 610 000 007.
    const std::string numero = std::to_string(10000000 + i * 7);
    t += numero.substr(0, 2) + ' ' + numero.substr(2, 3) + ' ' + numero.substr(5, 3);
    t += '\t';
    t += kDepartamentos[i % 5];
    t += '\n';
  }
  return t;
}

void BM_nombres_en_tabla_de_personal(benchmark::State& estado) {
  const size_t filas = static_cast<size_t>(estado.range(0));
  const std::string texto = tabla_de_personal(filas);
  // Filled once before the loop, so its cost stays out of the timing.
  CatalogoDeReglas catalogo;
  catalogo_de_reglas(catalogo);
  size_t tramos_hallados = 0;
  for (auto _ : estado) {
    // Memories, spans and ranges are new in each iteration, so no pass starts with what an earlier
    // one found.
    MemoriasDeLaLlamada memorias;
    empezar_corrida_de_memorias(memorias);
    std::vector<Tramo> tramos;
    RangosDeNombres rangos;
    const NombresDePersona n = detectar_nombres_de_persona(texto, catalogo, tramos, rangos, &memorias);
    terminar_corrida_de_memorias(memorias);
    tramos_hallados = tramos.size();
    benchmark::DoNotOptimize(n.columnas.data());
  }
  estado.counters["filas"] = static_cast<double>(filas);
  estado.counters["tramos"] = static_cast<double>(tramos_hallados);
  // Rows times iterations over time, inverted, gives seconds per row, the figure to compare across
  // the three sizes.
  estado.counters["por_fila"] = benchmark::Counter(static_cast<double>(filas),
                                                   benchmark::Counter::kIsIterationInvariantRate |
                                                       benchmark::Counter::kInvert);
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * static_cast<int64_t>(texto.size()));
}
BENCHMARK(BM_nombres_en_tabla_de_personal)->Arg(5000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace motor
