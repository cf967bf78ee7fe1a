#include "motor/reglas/paises/paquete_frances.h"

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/idiomas/nombres_tras_frases.h"
#include "motor/reglas/idiomas/nombres_tras_tratamiento.h"
#include "motor/reglas/idiomas/pase_frances.h"

namespace motor {
namespace {

// The French language group runs under its rule group; the register numbers between its
// two stages do not depend on it.
bool con_reglas_francesas(const PasadaDeLasReglas& p) {
  return (idiomas_activos(p.perfil, p.mascara_de_paquetes) & kReglasFrancesas) != 0;
}

}  // namespace

void paquete_frances(PasadaDeLasReglas& p) {
  if (con_reglas_francesas(p)) detectar_en_frances(p.texto, p.palabras, p.catalogo, p.tramos, p.formas, &p.numeracion_de_palabras());
}

void pasadas_por_palabra_francesas(PasadaDeLasReglas& p) {
  if (!con_reglas_francesas(p)) return;
  const CatalogoDeReglas& c = p.catalogo;
  nombres_tras_frases_en_el_texto(p.texto, p.palabras, c.trio_frances_a, c.trio_frances_b, c.trio_frances_c,
                                  c.frases_de_nombre_comprobado_fr, p.tramos, &memoria_de_nombres_tras_tratamiento(p));
}

}  // namespace motor
