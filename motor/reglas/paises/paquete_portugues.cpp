#include "motor/reglas/paises/paquete_portugues.h"

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/idiomas/nombres_tras_frases.h"
#include "motor/reglas/idiomas/pase_portugues.h"

namespace motor {

void paquete_portugues(PasadaDeLasReglas& p) {
  if ((idiomas_activos(p.perfil, p.mascara_de_paquetes) & kReglasPortuguesas) == 0) return;
  detectar_en_portugues(p.texto, p.palabras, p.catalogo, p.tramos);
  const CatalogoDeReglas& c = p.catalogo;
  for (size_t i = 0; i < p.palabras.size(); ++i)
    nombres_tras_frases_en_palabra(p.texto, p.palabras, i, c.trio_portugues_a, c.trio_portugues_b, c.trio_portugues_c,
                                   p.tramos);
  for (size_t i = 0; i < p.palabras.size(); ++i)
    nombre_tras_frase_comprobado(p.texto, p.palabras, i, c.frases_de_nombre_comprobado_pt, p.tramos);
}

}  // namespace motor
