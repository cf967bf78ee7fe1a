/*
 * Turns phrase segments, veiled or plain, into one phrase table. Phrases are first gathered as
 * owned strings in segment order, the table is built over views of them, and the strings are
 * overwritten before the result is examined. The register table is this same path run once on a
 * single veiled list and kept in a static that later calls return.
 */
#include "motor/reglas/paises/frases_de_registro.h"

#include <cstring>
#include <mutex>
#include <variant>

#include "motor/comun/parada.h"
#include "motor/datos/listas_veladas.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

void borrar(std::string& s) noexcept {
  if (!s.empty()) std::memset(s.data(), 0, s.size());
  s.clear();
}

}  // namespace

std::vector<std::string> reunir_frases(std::span<const SegmentoDeFrases> segmentos) {
  size_t total = 0;
  // The exact count is reserved, so the vector never regrows: moving short strings to new storage
  // would leave their bytes behind in the old block, out of reach of the later wipe.
  for (const SegmentoDeFrases& s : segmentos) total += s.velada != nullptr ? s.velada->cuantas : s.llanas.size();
  std::vector<std::string> frases;
  frases.reserve(total);
  for (const SegmentoDeFrases& s : segmentos) {
    if (s.velada == nullptr) {
      for (std::string_view f : s.llanas) frases.emplace_back(f);
      continue;
    }
    const ListaVelada& lista = *s.velada;
    EstadoDelVelo velo(lista.clave);
    uint64_t desde = 0;
    for (uint64_t k = 0; k < lista.cuantas; ++k) {
      // The scratch `desvelar_texto` unveils into is wiped before it returns.
      frases.emplace_back();
      desvelar_texto(
          velo, std::span<const uint8_t>(lista.datos, lista.largo_total), desde, lista.largos[k],
          [](std::string_view texto, void* destino) { static_cast<std::string*>(destino)->assign(texto); },
          &frases.back());
      // Entries lie end to end in the list's bytes: lengths 3 and 5 start at 0 and 3, and a third
      // at 8.
      desde += lista.largos[k];
    }
  }
  return frases;
}

TablaDeFrases construir_tabla_de_segmentos(std::span<const SegmentoDeFrases> segmentos, uint64_t semilla,
                                           std::string_view que) {
  std::vector<std::string> frases = reunir_frases(segmentos);
  std::vector<std::string_view> vistas(frases.begin(), frases.end());
  auto construida = construir_tabla_de_frases(vistas, semilla);
  vistas.clear();
  // Wiped ahead of the error check, so a failed build clears its phrases too.
  for (std::string& f : frases) borrar(f);
  if (auto* error = std::get_if<ErrorDeTablaDeFrases>(&construida)) {
    const std::string motivo = std::string(que) + " does not build: " + error->texto();
    parar_el_motor(motivo.c_str());
  }
  return std::get<TablaDeFrasesConstruida>(construida).soltar();
}

const TablaDeFrases& tabla_de_frases_de_registro() {
  static std::once_flag guardia;
  static TablaDeFrases tabla;
  std::call_once(guardia, [] {
    const SegmentoDeFrases segmentos[] = {{&datos::frases_de_registro, {}}};
    tabla = construir_tabla_de_segmentos(segmentos, kSemillaDeFrasesDeRegistro);
  });
  return tabla;
}

}  // namespace motor
