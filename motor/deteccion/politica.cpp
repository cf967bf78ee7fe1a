#include "motor/deteccion/politica.h"

#include <algorithm>
#include <array>
#include <vector>

#include "motor/nucleo/perfil.h"

namespace motor {
namespace {

// A code joins a list the first time a span brings it: whether it is in is one look at the
// list's marks, not a walk of the list, which every span of a text would ask.
void anotar_una_vez(std::vector<uint8_t>& codigos, std::array<bool, 256>& anotados, uint8_t codigo) {
  if (anotados[codigo]) return;
  anotados[codigo] = true;
  codigos.push_back(codigo);
}

// The profile's first properties row of each code, found once per list rather than once per
// span: a span then takes its action as `accion_de_categoria` would give it.
class AccionesPorCodigo {
 public:
  explicit AccionesPorCodigo(const Perfil& perfil) : perfil_(perfil) {
    for (const PropiedadesDeCategoria& w : perfil.propiedades)
      if (fila_[w.codigo()] == nullptr) fila_[w.codigo()] = &w;
  }
  AccionDeCategoria del_tramo(const Tramo& t) const noexcept {
    const PropiedadesDeCategoria* w = fila_[t.categoria];
    if (w == nullptr) return perfil_.accion_por_defecto;
    return t.confianza >= w->umbral() ? w->accion_alta() : w->accion_baja();
  }

 private:
  const Perfil& perfil_;
  std::array<const PropiedadesDeCategoria*, 256> fila_{};
};

}  // namespace

DecisionDeLaPolitica decidir_la_politica(const Perfil& perfil, std::span<const Tramo> tramos) {
  DecisionDeLaPolitica d;
  const AccionesPorCodigo acciones(perfil);
  std::array<bool, 256> sugeridos{}, limpiados{}, bloqueados{};
  for (const Tramo& t : tramos) {
    const AccionDeCategoria accion = acciones.del_tramo(t);
    switch (accion) {
      case AccionDeCategoria::Avisar: d.tramos_de_aviso.push_back(t); break;
      case AccionDeCategoria::Sugerir: anotar_una_vez(d.codigos_a_sugerir, sugeridos, t.categoria); break;
      case AccionDeCategoria::Limpiar: anotar_una_vez(d.codigos_a_limpiar, limpiados, t.categoria); break;
      case AccionDeCategoria::Bloquear: anotar_una_vez(d.codigos_a_bloquear, bloqueados, t.categoria); break;
      default: break;
    }
    d.accion = std::max(d.accion, static_cast<uint8_t>(accion));
  }
  d.politica = perfil.nombre;
  return d;
}

}  // namespace motor
