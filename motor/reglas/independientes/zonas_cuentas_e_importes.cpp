#include "motor/deteccion/etapas_de_las_reglas.h"
#include "motor/reglas/independientes/reconocedores_independientes.h"

namespace motor {

// Not in place yet: these recognisers find nothing.
void buscar_zonas_de_lectura_mecanica(PasadaDeLasReglas&) {}
void buscar_iban(PasadaDeLasReglas&) {}
void buscar_importes_con_moneda(PasadaDeLasReglas&) {}

}  // namespace motor
