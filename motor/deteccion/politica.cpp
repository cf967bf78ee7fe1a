#include "motor/deteccion/politica.h"

#include <algorithm>
#include <vector>

#include "motor/nucleo/perfil.h"

namespace motor {
namespace {

void anotar_una_vez(std::vector<uint8_t>& codigos, uint8_t codigo) {
  if (std::find(codigos.begin(), codigos.end(), codigo) == codigos.end()) codigos.push_back(codigo);
}

}  // namespace

DecisionDeLaPolitica decidir_la_politica(const Perfil& perfil, std::span<const Tramo> tramos) {
  DecisionDeLaPolitica d;
  for (const Tramo& t : tramos) {
    const AccionDeCategoria accion = accion_del_tramo(perfil, t);
    switch (accion) {
      case AccionDeCategoria::Avisar: d.tramos_de_aviso.push_back(t); break;
      case AccionDeCategoria::Sugerir: anotar_una_vez(d.codigos_a_sugerir, t.categoria); break;
      case AccionDeCategoria::Limpiar: anotar_una_vez(d.codigos_a_limpiar, t.categoria); break;
      case AccionDeCategoria::Bloquear: anotar_una_vez(d.codigos_a_bloquear, t.categoria); break;
      default: break;
    }
    d.accion = std::max(d.accion, static_cast<uint8_t>(accion));
  }
  d.politica = perfil.nombre;
  return d;
}

}  // namespace motor
