// Finding a plain source list on disk by its file name, for the tests that read the sources
// beside the generated lists. The lists sit in sub-folders of motor/datos by the part of the
// engine that reads them, and the generator refuses two files of one name, so a file name
// alone finds one file; a test that names a list keeps working when the list changes folder.
#pragma once

#include <filesystem>
#include <string_view>
#include <system_error>

namespace motor::generador {

// The file `archivo` under `raiz` (motor/datos): as given when it is there ("CATEGORIAS.md",
// "paises/senales_peru.txt"), else the one file of that name in any sub-folder. When there is
// none, raiz/archivo, which does not exist, so the caller's open fails on a path that shows
// what was looked for.
inline std::filesystem::path ruta_de_fuente(const std::filesystem::path& raiz, std::string_view archivo) {
  const std::filesystem::path dada = raiz / archivo;
  std::error_code error;
  if (std::filesystem::is_regular_file(dada, error)) return dada;
  const std::filesystem::path nombre(archivo);
  for (std::filesystem::recursive_directory_iterator it(raiz, error), fin; !error && it != fin; it.increment(error))
    if (it->path().filename() == nombre && it->is_regular_file(error)) return it->path();
  return dada;
}

}  // namespace motor::generador
