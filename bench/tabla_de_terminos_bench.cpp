// A vocabulary holds up to 10000 terms and is prepared on every load; every word of every
// analysed text is then tried against its trie. These measure both at full size: 10000
// made-up names and firms of one to three words, and a 200 KB text of running prose where
// about one word in twenty starts a term.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "motor/texto/plegado.h"
#include "motor/texto/tabla_de_terminos.h"

namespace {

constexpr motor::ClavesDeHash kClaves{0x243F6A8885A308D3ULL, 0x13198A2E03707344ULL};

// A small fixed generator, so every run measures the same terms and text.
struct Azar {
  uint64_t s = 0x9E3779B97F4A7C15ULL;
  uint64_t siguiente() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
  }
  size_t hasta(size_t n) { return static_cast<size_t>(siguiente() % n); }
};

const std::vector<std::string> kSilabas = {"ma", "ri", "jo", "sé", "nú", "ñez", "mü", "ller", "lo", "pez", "gar",
                                           "cí", "a", "fer", "nán", "dez", "schrö", "der", "bel", "trán", "dû",
                                           "pont", "ro", "ssi", "an", "tó", "nio", "ka", "tz", "ol"};
const std::vector<std::string> kProsa = {"el", "de", "la", "que", "und", "der", "le", "il", "expediente", "según",
                                         "pago", "cliente", "factura", "Vertrag", "société", "contrato", "reunión",
                                         "señor", "firma", "nota", "fecha", "importe", "cuenta", "correo"};

std::string palabra(Azar& azar) {
  std::string p;
  const size_t silabas = 2 + azar.hasta(3);
  for (size_t i = 0; i < silabas; ++i) p += kSilabas[azar.hasta(kSilabas.size())];
  if (azar.hasta(2) == 0 && p[0] >= 'a' && p[0] <= 'z') p[0] = static_cast<char>(p[0] - 'a' + 'A');
  return p;
}

std::vector<std::string> terminos_de_prueba() {
  Azar azar;
  std::vector<std::string> terminos;
  for (size_t i = 0; i < 10000; ++i) {
    std::string t = palabra(azar);
    for (size_t w = azar.hasta(3); w > 0; --w) {
      t += azar.hasta(4) == 0 ? '-' : ' ';
      t += palabra(azar);
    }
    if (azar.hasta(10) == 0) t += " S.A.";
    terminos.push_back(std::move(t));
  }
  return terminos;
}

std::string texto_de_prueba(const std::vector<std::string>& terminos) {
  Azar azar{0xD1B54A32D192ED03ULL};
  std::string texto;
  while (texto.size() < 200 * 1024) {
    if (azar.hasta(20) == 0) {
      texto += terminos[azar.hasta(terminos.size())];
    } else {
      texto += kProsa[azar.hasta(kProsa.size())];
    }
    texto += azar.hasta(12) == 0 ? ", " : " ";
  }
  return texto;
}

motor::ContextoDeTerminos preparado(const std::vector<std::string>& terminos) {
  motor::ContextoDeTerminos contexto = motor::nuevo_contexto_de_terminos(kClaves);
  for (const std::string& t : terminos) motor::preparar_termino(contexto, t);
  return contexto;
}

void BM_preparar_10000_terminos(benchmark::State& estado) {
  const std::vector<std::string> terminos = terminos_de_prueba();
  for (auto _ : estado) benchmark::DoNotOptimize(preparado(terminos));
  estado.SetItemsProcessed(static_cast<int64_t>(estado.iterations()) * static_cast<int64_t>(terminos.size()));
}
BENCHMARK(BM_preparar_10000_terminos)->Unit(benchmark::kMillisecond);

// Every word start is tried, as a detection pass does; a match skips past its end.
void BM_buscar_en_200_kb(benchmark::State& estado) {
  const std::vector<std::string> terminos = terminos_de_prueba();
  const motor::ContextoDeTerminos contexto = preparado(terminos);
  const std::string texto = texto_de_prueba(terminos);
  size_t halladas = 0;
  for (auto _ : estado) {
    halladas = 0;
    for (auto inicio = motor::inicio_de_la_siguiente_palabra(texto, 0); inicio;) {
      const motor::CoincidenciaDeTermino m = motor::buscar_termino(contexto, texto, *inicio);
      halladas += m.hallada;
      const size_t desde = m.hallada ? m.fin : motor::fin_de_palabra(texto, *inicio);
      inicio = motor::inicio_de_la_siguiente_palabra(texto, desde);
    }
    benchmark::DoNotOptimize(halladas);
  }
  estado.counters["halladas"] = static_cast<double>(halladas);
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations()) * static_cast<int64_t>(texto.size()));
}
BENCHMARK(BM_buscar_en_200_kb)->Unit(benchmark::kMillisecond);

}  // namespace
