// Writes the inputs on which two builds of the engine must give the same answers: the
// benchmark's mixed text at two lengths, every line of it alone, every adversarial shape at
// two lengths, repeated on one line and once per line, and, from the texts of the folders
// given after the first, short texts made of their lines mixed and altered (digits and case
// changed, separators moved), which reach rules and gates that the fixed inputs leave alone.
// One file per input in the first folder, named by what it holds.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "bench/formas_adversas.h"
#include "motor/comun/lineas_de_los_paises_de_prueba.h"

namespace {

void escribir(const std::string& carpeta, const std::string& nombre, const std::string& texto) {
  std::ofstream(carpeta + "/" + nombre, std::ios::binary) << texto;
}

constexpr size_t kTextosMezclados = 400;

// The line with each labelled value "[[KIND|value]]" of the quality texts written as its value.
std::string sin_etiquetas(const std::string& l) {
  std::string r;
  for (size_t i = 0; i < l.size();) {
    const size_t abre = l.find("[[", i);
    const size_t barra = abre == std::string::npos ? abre : l.find('|', abre);
    const size_t cierra = barra == std::string::npos ? barra : l.find("]]", barra);
    if (cierra == std::string::npos) {
      r.append(l, i, std::string::npos);
      break;
    }
    r.append(l, i, abre - i).append(l, barra + 1, cierra - barra - 1);
    i = cierra + 2;
  }
  return r;
}

// The non-blank lines of every .txt file under the folders, in path order.
std::vector<std::string> lineas_de(std::vector<std::filesystem::path> carpetas) {
  std::vector<std::filesystem::path> ficheros;
  for (const auto& carpeta : carpetas)
    for (const auto& e : std::filesystem::recursive_directory_iterator(carpeta))
      if (e.is_regular_file() && e.path().extension() == ".txt") ficheros.push_back(e.path());
  std::sort(ficheros.begin(), ficheros.end());
  std::vector<std::string> lineas;
  for (const auto& f : ficheros) {
    std::ifstream entrada(f, std::ios::binary);
    for (std::string l; std::getline(entrada, l);)
      if (l.find_first_not_of(" \t\r") != std::string::npos) lineas.push_back(sin_etiquetas(l));
  }
  return lineas;
}

// One text of up to forty lines or runs of words, some altered. The generator's raw output
// alone is used, so that the texts are the same wherever the program is built.
std::string texto_mezclado(const std::vector<std::string>& lineas, std::mt19937& azar) {
  static constexpr const char* kSeparadores[] = {" ", "  ", "\t", ", ", "; ", ": ", " - ", "\n", "\n\n", " / ", ". "};
  const auto hasta = [&](size_t n) { return static_cast<size_t>(azar() % n); };
  std::string texto;
  for (size_t k = 1 + hasta(40); k-- > 0;) {
    std::string l = lineas[hasta(lineas.size())];
    if (hasta(10) < 3) {  // a run of words from the line
      std::vector<std::string> palabras;
      std::istringstream en(l);
      for (std::string w; en >> w;) palabras.push_back(w);
      if (!palabras.empty()) {
        const size_t desde = hasta(palabras.size());
        const size_t cuantas = 1 + hasta(8);
        l.clear();
        for (size_t i = desde; i < palabras.size() && i < desde + cuantas; ++i) l += (l.empty() ? "" : " ") + palabras[i];
      }
    }
    for (size_t cambios = hasta(2) ? hasta(4) : 0; cambios-- > 0 && !l.empty();) {
      const size_t i = hasta(l.size());
      char& c = l[i];
      if (c >= '0' && c <= '9') c = static_cast<char>('0' + hasta(10));
      else if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
      else if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
      else if (c == ' ') l.replace(i, 1, kSeparadores[hasta(std::size(kSeparadores))]);
    }
    texto += l;
    texto += hasta(10) < 3 ? kSeparadores[hasta(std::size(kSeparadores))] : "\n";
  }
  return texto;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "uso: entradas_de_comparacion CARPETA [CARPETA_DE_TEXTOS ...]\n");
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
  const std::vector<std::string> lineas = lineas_de({argv + 2, argv + argc});
  if (!lineas.empty()) {
    std::mt19937 azar(20261218);
    for (size_t i = 0; i < kTextosMezclados; ++i)
      escribir(carpeta, "mezcla_" + std::to_string(i), texto_mezclado(lineas, azar));
  }
  return 0;
}
