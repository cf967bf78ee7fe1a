#include "motor/reglas/paises/paquete_portugues.h"

#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/reglas/idiomas/pase_portugues.h"

namespace motor {

void paquete_portugues(PasadaDeLasReglas& p) { detectar_en_portugues(p.texto, p.palabras, p.catalogo, p.tramos); }

}  // namespace motor
