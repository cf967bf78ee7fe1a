#include "motor/deteccion/etapas_de_las_reglas.h"
#include "motor/reglas/independientes/reconocedores_independientes.h"

namespace motor {

// Not in place yet: these recognisers find nothing.
void buscar_referencias_rotuladas(PasadaDeLasReglas&) {}
void buscar_identificadores_de_organizacion(PasadaDeLasReglas&) {}

}  // namespace motor
