#include "motor/reglas/paises/nombres_tras_frases_de_los_idiomas.h"

#include "motor/nucleo/catalogo_de_reglas.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/nucleo/perfil.h"
#include "motor/reglas/idiomas/nombre_tras_forma_de_tratamiento.h"
#include "motor/reglas/idiomas/nombres_tras_frases.h"
#include "motor/reglas/idiomas/pistas_de_persona.h"

namespace motor {
namespace {

bool grupo_activo(const PasadaDeLasReglas& p, uint32_t grupo) {
  return (idiomas_activos(p.perfil, p.mascara_de_paquetes) & grupo) != 0;
}

void pases_a_y_b(PasadaDeLasReglas& p, uint32_t grupo, const TablaDeFrasesDeTokens& a, const TablaDeFrasesDeTokens& b,
                 const TablaDeFrasesDeTokens& c, const TablaDeFrasesDeTokens& comprobada) {
  if (!grupo_activo(p, grupo)) return;
  const TablaFiltrada fa(a), fb(b), fc(c), fcomprobada(comprobada);
  for (size_t i = 0; i < p.palabras.size(); ++i) nombres_tras_frases_en_palabra(p.texto, p.palabras, i, fa, fb, fc, p.tramos);
  for (size_t i = 0; i < p.palabras.size(); ++i) nombre_tras_frase_comprobado(p.texto, p.palabras, i, fcomprobada, p.tramos);
}

}  // namespace

void nombres_tras_frases_portuguesas(PasadaDeLasReglas& p) {
  const CatalogoDeReglas& c = p.catalogo;
  pases_a_y_b(p, kReglasPortuguesas, c.trio_portugues_a, c.trio_portugues_b, c.trio_portugues_c, c.frases_de_nombre_comprobado_pt);
  if (!grupo_activo(p, kReglasPortuguesas)) return;
  for (size_t i = 0; i < p.palabras.size(); ++i)
    nombres_tras_formas_de_tratamiento(p.texto, p.palabras, i, IdiomaDelTratamiento::kPortugues, c, p.tramos);
}

void nombres_tras_frases_italianas(PasadaDeLasReglas& p) {
  const CatalogoDeReglas& c = p.catalogo;
  pases_a_y_b(p, kReglasItalianas, c.trio_italiano_a, c.trio_italiano_b, c.trio_italiano_c, c.frases_de_nombre_comprobado_it);
  if (!grupo_activo(p, kReglasItalianas)) return;
  for (size_t i = 0; i < p.palabras.size(); ++i)
    nombres_tras_formas_de_tratamiento(p.texto, p.palabras, i, IdiomaDelTratamiento::kItaliano, c, p.tramos);
}

void pistas_de_persona_por_idioma(PasadaDeLasReglas& p) {
  nombres_tras_pistas_de_persona(p.texto, p.palabras, p.catalogo, idiomas_activos(p.perfil, p.mascara_de_paquetes), p.tramos);
}

}  // namespace motor
