// Replays stored fuzz inputs through a target without libFuzzer: every file named on the
// command line, or every file in a directory named there, is handed to the target once.
// A crash or a sanitizer report fails the run, and so does a path that is not there (a
// replay of nothing would pass unseen); otherwise it prints how many inputs ran.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo);

namespace {

void ejecutar(const std::filesystem::path& ruta) {
  std::ifstream f(ruta, std::ios::binary);
  const std::vector<char> datos{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(datos.data()), datos.size());
}

}  // namespace

int main(int argc, char** argv) {
  size_t cuantas = 0;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path ruta(argv[i]);
    if (!std::filesystem::exists(ruta)) {
      std::fprintf(stderr, "%s: no such file or directory\n", argv[i]);
      return 1;
    }
    if (std::filesystem::is_directory(ruta)) {
      std::vector<std::filesystem::path> archivos;
      for (const auto& e : std::filesystem::directory_iterator(ruta))
        if (e.is_regular_file()) archivos.push_back(e.path());
      std::sort(archivos.begin(), archivos.end());
      for (const auto& a : archivos) ejecutar(a), ++cuantas;
    } else {
      ejecutar(ruta);
      ++cuantas;
    }
  }
  LLVMFuzzerTestOneInput(nullptr, 0);  // the empty input, always
  std::printf("%zu inputs replayed\n", cuantas + 1);
  return 0;
}
