#include "motor/reglas/personas/maqueta.h"

#include <string>

#include "motor/datos/tablas_de_huellas.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"

namespace motor {

uint8_t LecturaDeMaqueta::clase(std::string_view t) const {
  const std::string_view r = recortar_espacios(t);
  return r.empty() ? 255 : categoria_de_la_palabra_memo(r, catalogo, memorias);
}

void LecturaDeMaqueta::montar(uint64_t inicio, uint64_t fin, uint8_t c, ModoDelMontaje modo) const {
  // Only person labels for now: the value of a party label (classes 0 to 3, and 5) becomes a
  // code-234 span over the whole value, and until the closing stage settles such spans
  // (organisation, address or name) one would hide the identifiers written inside it.
  if (c != kClaseDePersona || fin <= inicio) return;
  montar_nombre_de_persona(inicio, de(inicio, fin), c, tramos, rangos, modo, memorias);
}

bool es_rotulo_de_numero(std::string_view texto) {
  std::string clave = clave_normalizada(texto);
  while (!clave.empty() && clave.back() == '.') clave.pop_back();
  if (clave.empty()) return false;
  const TablaDeHuellas& t = datos::huellas_de_rotulos_de_numero;
  return huella_en_tabla(t, seguir_huella(t.inicio, clave));
}

}  // namespace motor
