// Fuzz target of the OLT1 text reader. A list it reads must hold the record's invariants
// and come back unchanged through its compiled form; anything else must be one of the text
// errors. The entry limit is lowered so the "too many" answer is within the search's reach,
// and long inputs are skipped: they only burn time on lines already covered.
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "motor/interfaz/listas_compiladas_de_prueba.h"
#include "motor/interfaz/listas_importadas.h"

namespace {

constexpr size_t kLargoMaximo = 1 << 16;
constexpr uint64_t kTopeDeEntradas = 64;

void exigir(bool condicion) {
  if (!condicion) std::abort();
}

void comprobar_fallo(const motor::FalloDeListaDeTexto& f) {
  using motor::ErrorDeListaDeTexto;
  exigir(f.error <= ErrorDeListaDeTexto::Demasiadas);
  exigir(f.error != ErrorDeListaDeTexto::Demasiadas || f.dato > kTopeDeEntradas);
  exigir((f.error != ErrorDeListaDeTexto::LineaSinTipo && f.error != ErrorDeListaDeTexto::TipoDesconocido) ||
         f.dato >= 2);
  exigir(!motor::texto_del_fallo(f).empty());
}

void comprobar_lista(const motor::ListaLeida& leida) {
  const motor::ListaImportada& l = leida.lista;
  exigir(motor::prueba::es_lista_coherente(l) && motor::prueba::cada_valor_en_el_filtro(l));
  uint64_t cargados = 0;
  for (const uint32_t n : l.por_tipo) cargados += n;
  exigir(cargados + leida.rechazados <= kTopeDeEntradas);
  exigir(l.tamano == motor::tamano_compilado(l.huellas.size(), l.bits_del_filtro));
  auto vuelta = motor::leer_lista_compilada(motor::prueba::lista_compilada(l));
  const auto* leida_otra_vez = std::get_if<motor::ListaLeida>(&vuelta);
  exigir(leida_otra_vez != nullptr);
  const motor::ListaImportada& v = leida_otra_vez->lista;
  exigir(v.huellas == l.huellas && v.marcas == l.marcas && v.filtro == l.filtro && v.por_tipo == l.por_tipo &&
         v.semilla == l.semilla && v.tamano == l.tamano);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* datos, size_t largo) {
  if (largo > kLargoMaximo) return 0;
  const std::string_view texto(reinterpret_cast<const char*>(datos), largo);
  const motor::ClaveDeLista clave;  // all zero: the same input always gives the same list
  const auto r = motor::leer_lista_de_texto(texto, clave, kTopeDeEntradas);
  if (const auto* f = std::get_if<motor::FalloDeListaDeTexto>(&r)) {
    comprobar_fallo(*f);
  } else {
    comprobar_lista(std::get<motor::ListaLeida>(r));
  }
  return 0;
}
