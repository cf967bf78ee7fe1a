// Redaction of the development texts, every one of them once, with their annotations taken
// out: letters, chats, forms and records in six languages that do not repeat, unlike the
// mixed text of the country benchmark, whose paragraph comes back every 1,391 bytes. A
// speed-up that only remembers answers for text already seen shows there and not here.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "motor/comun/respuesta.h"
#include "motor/interfaz/motor.h"

namespace {

// "[[KIND|value]]" becomes "value", as the quality tool reads the texts.
std::string sin_anotaciones(std::string_view anotado) {
  std::string limpio;
  limpio.reserve(anotado.size());
  size_t k = 0;
  while (k < anotado.size()) {
    if (anotado.compare(k, 2, "[[") == 0) {
      const size_t barra = anotado.find('|', k + 2);
      const size_t cierre = anotado.find("]]", k + 2);
      if (barra != anotado.npos && cierre != anotado.npos && barra < cierre) {
        limpio.append(anotado.substr(barra + 1, cierre - barra - 1));
        k = cierre + 2;
        continue;
      }
    }
    limpio.push_back(anotado[k++]);
  }
  return limpio;
}

std::string textos_de_desarrollo() {
  std::vector<std::filesystem::path> archivos;
  for (const char* carpeta : {"textos_de_desarrollo", "textos_de_control"}) {
    const std::filesystem::path raiz = std::filesystem::path(OMBRIX_RAIZ) / "herramientas" / carpeta;
    if (!std::filesystem::is_directory(raiz)) continue;
    for (const auto& e : std::filesystem::recursive_directory_iterator(raiz))
      if (e.is_regular_file() && e.path().extension() == ".txt") archivos.push_back(e.path());
  }
  std::sort(archivos.begin(), archivos.end());
  std::string todo;
  for (const auto& a : archivos) {
    std::ifstream f(a, std::ios::binary);
    todo += sin_anotaciones(std::string(std::istreambuf_iterator<char>(f), {}));
    todo += "\n\n";
  }
  return todo;
}

void BM_tapar_textos_de_desarrollo(benchmark::State& estado) {
  const std::string texto = textos_de_desarrollo();
  if (texto.empty()) {
    estado.SkipWithError("no development texts under " OMBRIX_RAIZ "/herramientas");
    return;
  }
  motor_nueva_conversacion(0);
  for (auto _ : estado) {
    uint8_t* r = motor_tapar(reinterpret_cast<const uint8_t*>(texto.data()), texto.size());
    if (r != nullptr) motor_liberar(r, static_cast<int64_t>(motor::texto_de_respuesta(r).size()) + 4);
  }
  estado.SetBytesProcessed(static_cast<int64_t>(estado.iterations() * texto.size()));
  estado.counters["bytes"] = static_cast<double>(texto.size());
}
BENCHMARK(BM_tapar_textos_de_desarrollo)->Unit(benchmark::kMillisecond);

}  // namespace
