// Fuzz target of the OLC1 compiled-list reader. A list it accepts must hold the record's
// invariants and write back to exactly the bytes it came from (the form has one spelling);
// anything else must be one of the compiled-list errors. Each input is also tried with its
// checksum set right, or the search would almost never get past it. Inputs above 1 MiB are
// skipped: they can only grow the filter.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <variant>
#include <vector>

#include "motor/interfaz/listas_compiladas_de_prueba.h"
#include "motor/interfaz/listas_importadas.h"

namespace {

constexpr size_t kLargoMaximo = 1 << 20;

void exigir(bool condicion) {
  if (!condicion) std::abort();
}

void leer_y_comprobar(std::span<const uint8_t> bytes) {
  using motor::ErrorDeListaCompilada;
  const auto r = motor::leer_lista_compilada(bytes);
  if (const auto* f = std::get_if<motor::FalloDeListaCompilada>(&r)) {
    exigir(f->error <= ErrorDeListaCompilada::Demasiadas);
    exigir(f->error != ErrorDeListaCompilada::Truncada || f->dato != f->disponibles);
    exigir(f->error != ErrorDeListaCompilada::Vacia || bytes.empty());
    exigir(!motor::texto_del_fallo(*f).empty());
    return;
  }
  const motor::ListaLeida& leida = std::get<motor::ListaLeida>(r);
  exigir(leida.rechazados == 0);
  exigir(motor::prueba::es_lista_coherente(leida.lista));
  exigir(leida.lista.tamano == bytes.size());
  const std::vector<uint8_t> escrita = motor::prueba::lista_compilada(leida.lista);
  exigir(std::equal(escrita.begin(), escrita.end(), bytes.begin(), bytes.end()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
  if (largo > kLargoMaximo) return 0;
  const std::span<const uint8_t> bytes(datos, largo);
  leer_y_comprobar(bytes);
  if (largo >= 8) {
    std::vector<uint8_t> con_suma(bytes.begin(), bytes.end());
    motor::prueba::corregir_suma(con_suma);
    leer_y_comprobar(con_suma);
  }
  return 0;
}
