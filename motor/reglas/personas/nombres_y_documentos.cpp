#include "motor/reglas/personas/nombres_y_documentos.h"

#include "motor/nucleo/claves_del_hilo.h"

namespace motor {

// Not in place yet: the recogniser finds nothing, so the set of names seen stays empty.
ConjuntoDeRangos reconocer_nombres_y_documentos(std::string_view, const CatalogoDeReglas&, std::vector<Tramo>&,
                                                RangosDeNombres&) {
  return nuevo_conjunto_de_rangos(claves_frescas());
}

}  // namespace motor
