/*
 * Runs the Portuguese language pass and then the phrase-led name passes over the same word list,
 * both given the run's span list and its memory of names after titles.
 */
#include "motor/reglas/paises/paquete_portugues.h"

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/idiomas/nombres_tras_frases.h"
#include "motor/reglas/idiomas/nombres_tras_tratamiento.h"
#include "motor/reglas/idiomas/pase_portugues.h"

namespace motor {

void paquete_portugues(PasadaDeLasReglas& p) {
  // The profile and the pack mask decide together; with the Portuguese rules inactive the span
  // list stays as it was.
  if ((idiomas_activos(p.perfil, p.mascara_de_paquetes) & kReglasPortuguesas) == 0) return;
  detectar_en_portugues(p.texto, p.palabras, p.catalogo, p.tramos, &memoria_de_nombres_tras_tratamiento(p).comunes(),
                        p.formas, &p.numeracion_de_palabras());
  const CatalogoDeReglas& c = p.catalogo;
  nombres_tras_frases_en_el_texto(p.texto, p.palabras, c.trio_portugues_a, c.trio_portugues_b, c.trio_portugues_c,
                                  c.frases_de_nombre_comprobado_pt, p.tramos, &memoria_de_nombres_tras_tratamiento(p));
}

}  // namespace motor
