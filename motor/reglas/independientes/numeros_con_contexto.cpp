#include "motor/deteccion/etapas_de_las_reglas.h"
#include "motor/reglas/independientes/reconocedores_independientes.h"

namespace motor {

// Not in place yet: these recognisers find nothing.
void buscar_numeros_con_contexto(PasadaDeLasReglas&) {}
void segundo_recorrido_de_palabras(PasadaDeLasReglas&) {}

}  // namespace motor
