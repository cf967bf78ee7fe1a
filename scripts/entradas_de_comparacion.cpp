// Writes the inputs on which two builds of the engine must give the same answers: the
// benchmark's mixed text at two lengths, every line of it alone, and every adversarial shape
// at two lengths, repeated on one line and once per line. One file per input in the folder
// given, named by what it holds.
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/formas_adversas.h"
#include "motor/comun/lineas_de_los_paises_de_prueba.h"

namespace {

void escribir(const std::string& carpeta, const std::string& nombre, const std::string& texto) {
  std::ofstream(carpeta + "/" + nombre, std::ios::binary) << texto;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "uso: entradas_de_comparacion CARPETA\n");
    return 2;
  }
  const std::string carpeta = argv[1];
  for (const size_t bytes : {size_t{51200}, size_t{205823}})
    escribir(carpeta, "mezclado_" + std::to_string(bytes), motor::texto_de_los_paises(bytes));
  for (size_t i = 0; i < std::size(motor::kLineasDeLosPaises); ++i)
    escribir(carpeta, "linea_" + std::to_string(i), std::string(motor::kLineasDeLosPaises[i]));
  for (size_t i = 0; i < std::size(motor::banco::kFormas); ++i) {
    const motor::banco::FormaAdversa& adversa = motor::banco::kFormas[i];
    const std::string_view forma = adversa.repetida;
    for (const size_t bytes : {size_t{51200}, size_t{205823}})
      escribir(carpeta, "forma_" + std::to_string(i) + "_" + std::to_string(bytes),
               motor::banco::texto_de_la_forma(adversa, bytes));
    std::string por_lineas(forma);
    por_lineas += '\n';
    escribir(carpeta, "forma_" + std::to_string(i) + "_por_lineas", motor::banco::repetida(por_lineas, 51200));
  }
  return 0;
}
