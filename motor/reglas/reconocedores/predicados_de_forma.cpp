#include "motor/reglas/reconocedores/predicados_de_forma.h"

#include "motor/comun/utf8.h"
#include "motor/datos/listas_veladas.h"
#include "motor/datos/tablas_de_huellas.h"
#include "motor/reglas/reconocedores/palabras_conocidas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/palabras_comunes.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

bool es_palabra_corriente(std::string_view palabra) noexcept {
  if (const std::optional<PalabraCorta> corta = plegar_palabra_corta(palabra))
    if (buscar_en_lista_velada(datos::no_segundo_apellido_comunes, corta->vista())) return true;
  return es_palabra_comun(palabra) || es_palabra_comun_indexada(palabra).has_value();
}

bool es_palabra_conocida_o_excluida(std::string_view palabra) noexcept {
  if (es_palabra_conocida(palabra)) return true;
  // The word fold (a-z and 0-9, every other character one space), trimmed, is fed to the
  // fingerprint as it is made: inner spaces wait until a letter follows them, so the trim
  // needs no buffer.
  const TablaDeHuellas& exclusiones = datos::exclusiones_de_palabras;
  uint64_t h = exclusiones.inicio;
  bool empezada = false;
  size_t espacios = 0;
  for (size_t pos = 0, sig; pos < palabra.size(); pos = sig) {
    const char32_t c = leer_caracter(palabra, pos, &sig);
    if (es_marca(c)) continue;
    const char32_t f = plegar_caracter(c);
    if (!es_minuscula_o_cifra_ascii(f)) {
      espacios += empezada;
      continue;
    }
    for (; espacios > 0; --espacios) h = paso_de_huella(h, ' ');
    h = paso_de_huella(h, static_cast<uint8_t>(f));
    empezada = true;
  }
  return huella_en_tabla(exclusiones, h);
}

}  // namespace motor
