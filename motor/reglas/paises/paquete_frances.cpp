#include "motor/reglas/paises/paquete_frances.h"

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/reglas/idiomas/nombres_tras_frases.h"
#include "motor/reglas/idiomas/pase_frances.h"

namespace motor {

void paquete_frances(PasadaDeLasReglas& p) { detectar_en_frances(p.texto, p.palabras, p.catalogo, p.tramos); }

void pasadas_por_palabra_francesas(PasadaDeLasReglas& p) {
  const CatalogoDeReglas& c = p.catalogo;
  for (size_t i = 0; i < p.palabras.size(); ++i)
    nombres_tras_frases_en_palabra(p.texto, p.palabras, i, c.trio_frances_a, c.trio_frances_b, c.trio_frances_c,
                                   p.tramos);
  for (size_t j = 0; j < p.palabras.size(); ++j)
    nombre_tras_frase_comprobado(p.texto, p.palabras, j, c.frases_de_nombre_comprobado_fr, p.tramos);
}

}  // namespace motor
