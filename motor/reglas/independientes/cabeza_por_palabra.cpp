#include "motor/deteccion/etapas_de_las_reglas.h"
#include "motor/reglas/independientes/reconocedores_independientes.h"

namespace motor {

// Not in place yet: these recognisers find nothing.
void correos_de_la_palabra(PasadaDeLasReglas&, size_t) {}
void nombre_ante_correo_de_la_palabra(PasadaDeLasReglas&, size_t) {}
void cuentas_de_la_palabra(PasadaDeLasReglas&, size_t) {}
void numeros_con_puntos_de_la_palabra(PasadaDeLasReglas&, size_t) {}
void claves_de_la_palabra(PasadaDeLasReglas&, size_t) {}

}  // namespace motor
