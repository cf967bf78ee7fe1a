// The proper-noun post-pass over a long text that names many people: 500 learned name
// words over 1 MiB. The occurrences of all of them are found in one sweep, so the time per
// byte must not grow with the number of words; compare the search alone with 50 and 500
// words, and the learning stage with 250 people (500 words). Two shapes that once made a
// stage read from each name to the start or the end of the text close the file.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/categorias.h"
#include "motor/nucleo/claves_del_hilo.h"
#include "motor/reglas/transversales/busqueda_de_literales.h"
#include "motor/reglas/transversales/nombres/etapas_del_repaso.h"
#include "motor/reglas/transversales/nombres/repaso_de_nombres_propios.h"

namespace {

constexpr size_t kMiB = 1024 * 1024;

// Distinct capitalised words of letters only: Bakor, Bakud... from a counter.
std::string palabra_inventada(size_t n) {
  static constexpr std::string_view kConsonantes = "bdfgklmnprstvz";
  static constexpr std::string_view kVocales = "aeiou";
  std::string w(1, static_cast<char>('A' + n % 26));
  n /= 26;
  for (int k = 0; k < 3; ++k) {
    w.push_back(kVocales[n % kVocales.size()]);
    n /= kVocales.size();
    w.push_back(kConsonantes[n % kConsonantes.size()]);
    n /= kConsonantes.size();
  }
  return w;
}

struct Texto {
  std::string texto;
  std::vector<std::string> palabras;
  std::vector<motor::Tramo> personas;
};

// `personas` people of two invented words each, each named once in full and then their
// words alone in ordinary sentences, until the text is 1 MiB long.
Texto texto_con_personas(size_t personas) {
  Texto t;
  for (size_t i = 0; i < 2 * personas; ++i) t.palabras.push_back(palabra_inventada(7919 * i + 13));
  for (size_t i = 0; i < personas; ++i) {
    const size_t inicio = t.texto.size();
    t.texto += t.palabras[2 * i] + " " + t.palabras[2 * i + 1];
    t.personas.push_back(motor::Tramo{inicio, t.texto.size(), motor::categoria::kPersona, 2, 0});
    t.texto += " firmó el contrato de alquiler en la oficina.\n";
  }
  for (size_t i = 0; t.texto.size() < kMiB; ++i)
    t.texto += "Después habló " + t.palabras[i % t.palabras.size()] + " con la gestora sobre las cuentas del año. ";
  return t;
}

void BM_buscar_literales_en_texto(benchmark::State& estado) {
  const Texto t = texto_con_personas(static_cast<size_t>(estado.range(0)) / 2);
  const std::vector<std::string_view> patrones(t.palabras.begin(), t.palabras.end());
  for (auto _ : estado) benchmark::DoNotOptimize(motor::buscar_literales_en_texto(t.texto, patrones));
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * t.texto.size()));
}
BENCHMARK(BM_buscar_literales_en_texto)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_propagar_nombres_aprendidos(benchmark::State& estado) {
  const Texto t = texto_con_personas(static_cast<size_t>(estado.range(0)) / 2);
  const motor::ConjuntoDeRangos reconocidos = motor::nuevo_conjunto_de_rangos(motor::claves_frescas());
  for (auto _ : estado) {
    std::vector<motor::Tramo> tramos = t.personas;
    motor::propagar_nombres_aprendidos(t.texto, tramos, reconocidos, {}, motor::ContextoDelRepaso{});
    benchmark::DoNotOptimize(tramos.data());
  }
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * t.texto.size()));
}
BENCHMARK(BM_propagar_nombres_aprendidos)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

// Spans over every line of a repeated line, the first `nombre` of each line (and, with
// `pendiente`, a code-234 span over the first `parte` of each line too).
struct Lineas {
  std::string texto;
  std::vector<motor::Tramo> tramos;
};
Lineas lineas_repetidas(std::string_view linea, std::string_view nombre, std::string_view parte, size_t bytes) {
  Lineas l;
  while (l.texto.size() + linea.size() <= bytes) {
    const size_t inicio = l.texto.size();
    l.texto += linea;
    const size_t n = inicio + linea.find(nombre);
    l.tramos.push_back(motor::Tramo{n, n + nombre.size(), motor::categoria::kPersona, 2, 0});
    if (!parte.empty()) {
      const size_t p = inicio + linea.find(parte);
      l.tramos.push_back(motor::Tramo{p, p + parte.size(), motor::categoria::kPendiente, 2, 0});
    }
  }
  return l;
}

// A code-234 name inside every person span: each of its occurrences asks only for the
// person spans that hold it, not for every span before it. Time per byte must stay flat
// from 64 KiB to 256 KiB.
void BM_partir_personas(benchmark::State& estado) {
  const Lineas l = lineas_repetidas("Ana Lobato Ruiz firm\xC3\xB3. ", "Ana Lobato Ruiz", "Lobato",
                                    static_cast<size_t>(estado.range(0)) * 1024);
  const motor::ConjuntoDeRangos reconocidos = motor::nuevo_conjunto_de_rangos(motor::claves_frescas());
  for (auto _ : estado) {
    std::vector<motor::Tramo> tramos = l.tramos;
    motor::repasar_nombres_propios(l.texto, tramos, reconocidos, {}, motor::ContextoDelRepaso{});
    benchmark::DoNotOptimize(tramos.data());
  }
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * l.texto.size()));
}
BENCHMARK(BM_partir_personas)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

// Every person span followed by an opening bracket that no bracket closes: whether an
// address follows is answered without reading on to the end of the text each time.
void BM_nombres_ante_parentesis_abierto(benchmark::State& estado) {
  const Lineas l = lineas_repetidas("Ana Ruiz (llam\xC3\xB3 ayer ", "Ana Ruiz", "",
                                    static_cast<size_t>(estado.range(0)) * 1024);
  const motor::ConjuntoDeRangos reconocidos = motor::nuevo_conjunto_de_rangos(motor::claves_frescas());
  for (auto _ : estado) {
    std::vector<motor::Tramo> tramos = l.tramos;
    motor::propagar_nombres_aprendidos(l.texto, tramos, reconocidos, {}, motor::ContextoDelRepaso{});
    benchmark::DoNotOptimize(tramos.data());
  }
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * l.texto.size()));
}
BENCHMARK(BM_nombres_ante_parentesis_abierto)->Arg(64)->Arg(256)->Unit(benchmark::kMillisecond);

}  // namespace
