/*
 * Feeds one run's state to the English language pass.
 */
#include "motor/reglas/paises/paquete_ingles.h"

#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/idiomas/pase_ingles.h"

namespace motor {

void paquete_ingles(PasadaDeLasReglas& p) {
  // Called whichever rule groups are active: they go in as an argument and are not tested here.
  detectar_en_ingles(p.texto, p.palabras, p.catalogo, idiomas_activos(p.perfil, p.mascara_de_paquetes), p.tramos,
                     &p.numeracion_de_palabras());
}

}  // namespace motor
