/*
 * Unpacks the run into the separate arguments the person-cue matcher takes, keeping no matching
 * logic or state of its own here.
 */
#include "motor/reglas/paises/nombres_tras_frases_de_los_idiomas.h"

#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/idiomas/nombres_tras_tratamiento.h"
#include "motor/reglas/idiomas/pistas_de_persona.h"

namespace motor {

void pistas_de_persona_por_idioma(PasadaDeLasReglas& p) {
  // The language groups depend on the package mask as well as the profile, and are worked out
  // afresh on each call.
  nombres_tras_pistas_de_persona(p.texto, p.palabras, p.catalogo, idiomas_activos(p.perfil, p.mascara_de_paquetes), p.tramos,
                                 &memoria_de_nombres_tras_tratamiento(p));
}

}  // namespace motor
