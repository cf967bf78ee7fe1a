#include "motor/reglas/personas/pasada_de_personas.h"

namespace motor {

// Not in place yet: the pass finds no name and the review drops nothing.
NombresDePersona detectar_nombres_de_persona(std::string_view, const CatalogoDeReglas&, std::vector<Tramo>&,
                                             RangosDeNombres&) {
  return {};
}

std::vector<RangoDeBytes> revisar_personas_externas(std::span<const Tramo>, const ContextoDeRevision&) { return {}; }

}  // namespace motor
