// Redaction with every country pack on, over a text that mixes the six languages with the
// identifiers their countries use: national numbers with their check digits, tax and
// social-security numbers, cards, plates, postcodes and telephone numbers, so that the
// country recognisers, the number candidates and their country checks all have work.
// 50 KiB, 100 KiB and 205823 bytes: the time per byte should stay the same.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "motor/comun/lineas_de_los_paises_de_prueba.h"
#include "motor/comun/respuesta.h"
#include "motor/interfaz/motor.h"

namespace {

void BM_tapar_con_todos_los_paises(benchmark::State& estado) {
  const std::string texto = motor::texto_de_los_paises(static_cast<size_t>(estado.range(0)));
  motor_nueva_conversacion(0);
  for (auto _ : estado) {
    uint8_t* r = motor_tapar(reinterpret_cast<const uint8_t*>(texto.data()), texto.size());
    if (r != nullptr) motor_liberar(r, static_cast<int64_t>(motor::texto_de_respuesta(r).size()) + 4);
  }
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * texto.size()));
}
BENCHMARK(BM_tapar_con_todos_los_paises)
    ->Arg(50 * 1024)
    ->Arg(100 * 1024)
    ->Arg(205823)
    ->Unit(benchmark::kMillisecond);

}  // namespace
