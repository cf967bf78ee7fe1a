#include "motor/reglas/paises/paquete_frances.h"

#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/reglas/idiomas/pase_frances.h"

namespace motor {

void paquete_frances(PasadaDeLasReglas& p) { detectar_en_frances(p.texto, p.palabras, p.catalogo, p.tramos); }

}  // namespace motor
