// The document-level pass over a long contract: hundreds of parties, each named once in full
// with its legal form, an acronym in brackets or a defined alias, then referred to by its
// short names all through the text. The pass's searches are one walk over the text whatever
// the number of names, so the time per byte should stay the same from 256 KiB to 1 MiB.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "motor/deteccion/etapas.h"
#include "motor/nucleo/perfil.h"
#include "motor/nucleo/tramo.h"

namespace {

struct Contrato {
  std::string texto;
  std::vector<motor::Tramo> tramos;
};

// Made-up party names from syllables: no real firm, and each one distinct.
std::string nombre_de_parte(size_t i) {
  static const char* const kSilabas[] = {"Fe", "rrox", "Val", "tri", "Mon", "dex", "Cal", "ven",
                                         "Sar", "lun", "Ber", "mox", "Tor", "quil", "Nav", "ric"};
  std::string n = kSilabas[(i % 8) * 2];
  n += kSilabas[((i / 8) % 8) * 2 + 1];
  n += kSilabas[((i / 64) % 8) * 2 + 1];
  n += static_cast<char>('a' + (i / 512) % 26);
  return n;
}

Contrato contrato(size_t bytes) {
  Contrato c;
  std::vector<std::string> cortos;
  const auto anadir = [&](const std::string& trozo, uint8_t categoria) {
    c.tramos.push_back({c.texto.size(), c.texto.size() + trozo.size(), categoria, 1, 0});
    c.texto += trozo;
  };
  size_t i = 0;
  while (c.texto.size() < bytes) {
    if (i < 400) {
      const std::string n = nombre_de_parte(i);
      c.texto += "Cláusula " + std::to_string(i) + ". Comparece ";
      anadir(n + " Servicios Industriales, S.L.", 237);
      if (i % 2 == 0) {
        c.texto += " (en adelante, «" + n + "»), representada por ";
      } else {
        c.texto += " (ACR" + std::string(1, static_cast<char>('A' + i % 26)) + "), representada por ";
      }
      anadir("Ana Ruiz Pérez", 236);
      c.texto += ", con teléfono ";
      anadir("600 111 " + std::to_string(100 + i % 900), 240);
      c.texto += ".\n";
      cortos.push_back(n);
    } else {
      const std::string& n = cortos[i % cortos.size()];
      c.texto += "Las obligaciones de " + n + " frente a " + cortos[(i * 7) % cortos.size()] +
                 " se pagan según lo dicho; firma ANA RUIZ PÉREZ, tel. 600 111 " + std::to_string(100 + i % 900) +
                 ".\n";
    }
    ++i;
  }
  return c;
}

void BM_pasada_de_documento(benchmark::State& estado) {
  const Contrato c = contrato(static_cast<size_t>(estado.range(0)));
  motor::DecisionDeLaPolitica decision;
  decision.codigos_a_limpiar = {236, 237, 240};
  decision.accion = 3;
  const motor::Perfil perfil;
  size_t tramos = 0;
  for (auto _ : estado) {
    std::vector<motor::Tramo> t = c.tramos;
    benchmark::DoNotOptimize(motor::pasada_de_documento(c.texto, t, decision, perfil));
    tramos = t.size();
  }
  estado.counters["tramos_de_entrada"] = static_cast<double>(c.tramos.size());
  estado.counters["tramos_de_salida"] = static_cast<double>(tramos);
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * c.texto.size()));
}
BENCHMARK(BM_pasada_de_documento)->Arg(256 * 1024)->Arg(1024 * 1024)->Unit(benchmark::kMillisecond);

}  // namespace
