// ombrix-compilar-lista: turns an OLT1 text list into an OLC1 compiled list, under a fresh
// random key, for tests and fuzz seeds. The application compiles its own lists; this tool
// only writes what the engine's reader accepts.
//
//   ombrix-compilar-lista ENTRADA.olt1 SALIDA.olc1
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <variant>
#include <vector>

#include "motor/comun/azar.h"
#include "motor/interfaz/listas_compiladas_de_prueba.h"
#include "motor/interfaz/listas_importadas.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "uso: %s ENTRADA.olt1 SALIDA.olc1\n", argv[0]);
    return 2;
  }
  std::ifstream entrada(argv[1], std::ios::binary);
  if (!entrada) {
    std::fprintf(stderr, "no se puede leer %s\n", argv[1]);
    return 1;
  }
  const std::string texto{std::istreambuf_iterator<char>(entrada), std::istreambuf_iterator<char>()};
  motor::ClaveDeLista clave;
  motor::bytes_al_azar(clave.bytes.data(), clave.bytes.size());
  const auto leida = motor::leer_lista_de_texto(texto, clave);
  if (const auto* fallo = std::get_if<motor::FalloDeListaDeTexto>(&leida)) {
    std::fprintf(stderr, "%s: OLT1 %s\n", argv[1], motor::texto_del_fallo(*fallo).c_str());
    return 1;
  }
  const auto& lista = std::get<motor::ListaLeida>(leida);
  const std::vector<uint8_t> bytes = motor::prueba::lista_compilada(lista.lista);
  std::ofstream salida(argv[2], std::ios::binary);
  salida.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!salida) {
    std::fprintf(stderr, "no se puede escribir %s\n", argv[2]);
    return 1;
  }
  std::printf("%zu huellas, %zu rechazados, %zu bytes\n", lista.lista.huellas.size(),
              static_cast<size_t>(lista.rechazados), bytes.size());
  return 0;
}
