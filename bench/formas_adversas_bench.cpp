// Redaction of texts made of one identifier-like shape repeated to the length of a long
// selection: every word is a candidate for some recogniser, and there is one long line (or
// no line at all), so a rule that looks back to the line's start or reads the whole line per
// candidate shows up at once as time growing faster than the text. Each shape runs at
// 51,200 and 205,823 bytes; the bytes per second should be about the same at both.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "bench/formas_adversas.h"
#include "motor/comun/respuesta.h"
#include "motor/interfaz/motor.h"

namespace {

using motor::banco::kFormas;
using motor::banco::texto_de_la_forma;

void BM_tapar_forma_adversa(benchmark::State& estado) {
  const motor::banco::FormaAdversa& adversa = kFormas[estado.range(0)];
  const std::string_view forma = adversa.repetida;
  const std::string texto = texto_de_la_forma(adversa, static_cast<size_t>(estado.range(1)));
  constexpr char kHex[] = "0123456789ABCDEF";
  // A long shape is named by its first bytes and its length.
  constexpr size_t kLargoDelNombre = 40;
  std::string nombre;
  for (const char c : forma.substr(0, kLargoDelNombre)) {
    const auto b = static_cast<unsigned char>(c);
    if (c == '\n') {
      nombre += "\\n";
    } else if (c == '\t') {
      nombre += "\\t";
    } else if (b >= 0x80) {
      nombre += "\\x";
      nombre += kHex[b >> 4];
      nombre += kHex[b & 15];
    } else {
      nombre += c;
    }
  }
  if (forma.size() > kLargoDelNombre) nombre += "...(" + std::to_string(forma.size()) + " bytes)";
  if (!adversa.en_medio.empty()) nombre += " + \"" + std::string(adversa.en_medio) + "\" half-way";
  estado.SetLabel('"' + nombre + '"');
  for (auto _ : estado) {
    estado.PauseTiming();
    motor_nueva_conversacion(0);
    estado.ResumeTiming();
    uint8_t* r = motor_tapar(reinterpret_cast<const uint8_t*>(texto.data()), texto.size());
    if (r != nullptr) motor_liberar(r, static_cast<int64_t>(motor::texto_de_respuesta(r).size()) + 4);
  }
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * texto.size()));
}

void por_forma(benchmark::internal::Benchmark* b) {
  for (int64_t i = 0; i < static_cast<int64_t>(std::size(kFormas)); ++i) {
    b->Args({i, 51200});
    b->Args({i, 205823});
  }
}
BENCHMARK(BM_tapar_forma_adversa)->Apply(por_forma)->Unit(benchmark::kMillisecond);

}  // namespace
