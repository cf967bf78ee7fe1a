// Folding runs over every word of every text the engine reads, several times; these
// measure it on a realistic paragraph mixing Spanish, German, French, Greek and Russian,
// with names, an e-mail address, a company and a phone number.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <string_view>

#include "motor/texto/plegado.h"

namespace {

constexpr std::string_view kParrafo =
    "Estimada Sra. María José Núñez-Álvarez: le escribimos desde Müller & Söhne GmbH (Düsseldorf) "
    "en relación con el expediente nº 2024/117-B. Según François L'Hôpital, de la Société Générale, "
    "el pago de 1.250,00 € se hizo el 3 de março; su correo es maria.nunez@ejemplo.es y su teléfono "
    "+34 600 123 456. Ο κύριος Παπαδόπουλος και Иван Петрович Сидоров — rock'n'roll — confirmaron "
    "la cita en Ávila, Straße 5, 2.º izq.\n\nUn saludo cordial,\nO'Neill-Smith Ltd.";

void BM_palabras_plegadas_con_posiciones(benchmark::State& estado) {
  for (auto _ : estado) benchmark::DoNotOptimize(motor::palabras_plegadas_con_posiciones(kParrafo));
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * static_cast<int64_t>(kParrafo.size()));
}
BENCHMARK(BM_palabras_plegadas_con_posiciones);

void BM_plegar_texto(benchmark::State& estado) {
  for (auto _ : estado) benchmark::DoNotOptimize(motor::plegar_texto(kParrafo));
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * static_cast<int64_t>(kParrafo.size()));
}
BENCHMARK(BM_plegar_texto);

void BM_plegar_palabra_corta(benchmark::State& estado) {
  const auto palabras = motor::palabras_de_letras(kParrafo);
  for (auto _ : estado) {
    for (const motor::TramoDePalabra& p : palabras)
      benchmark::DoNotOptimize(motor::plegar_palabra_corta(kParrafo.substr(p.inicio, p.fin - p.inicio)));
  }
  estado.SetItemsProcessed(static_cast<int64_t>(estado.iterations()) * static_cast<int64_t>(palabras.size()));
}
BENCHMARK(BM_plegar_palabra_corta);

// The walk a phrase recogniser makes: word by word, judging every gap.
void BM_recorrido_de_huecos(benchmark::State& estado) {
  for (auto _ : estado) {
    size_t huecos = 0;
    std::optional<size_t> inicio = motor::inicio_de_la_siguiente_palabra(kParrafo, 0);
    while (inicio) {
      const motor::Hueco h = motor::hueco_hasta_la_siguiente_palabra(kParrafo, motor::fin_de_palabra(kParrafo, *inicio));
      ++huecos;
      if (h.clase == motor::ClaseDeHueco::SinMasPalabras) break;
      inicio = h.siguiente;
    }
    benchmark::DoNotOptimize(huecos);
  }
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * static_cast<int64_t>(kParrafo.size()));
}
BENCHMARK(BM_recorrido_de_huecos);

}  // namespace
