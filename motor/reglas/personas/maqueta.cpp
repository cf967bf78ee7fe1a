#include "motor/reglas/personas/maqueta.h"

#include <string>

#include "motor/datos/tablas_de_huellas.h"
#include "motor/reglas/organizaciones/predicados_de_organizacion.h"
#include "motor/reglas/personas/pruebas_de_nombre.h"
#include "motor/reglas/personas/pruebas_del_montaje.h"
#include "motor/reglas/reconocedores/clasificacion_detallada.h"
#include "motor/reglas/reconocedores/clasificador_de_palabras.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"
#include "motor/texto/predicados_de_palabras.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

uint8_t LecturaDeMaqueta::clase(std::string_view t) const {
  const std::string_view r = recortar_espacios(t);
  return r.empty() ? 255 : clases_recientes.clase(r, catalogo, memo_de_clases);
}

void LecturaDeMaqueta::montar(uint64_t inicio, uint64_t fin, uint8_t c, ModoDelMontaje modo) const {
  if (c > kClaseDePersona || fin <= inicio) return;
  std::string_view valor = de(inicio, fin);
  if (c < kClaseDePersona) {
    const std::optional<std::string_view> parte = valor_de_parte(valor, c);
    if (!parte) return;
    valor = *parte;
  }
  montar_nombre_de_persona(inicio + static_cast<uint64_t>(valor.data() - de(inicio, fin).data()), valor, c, tramos,
                           rangos, modo, memorias);
}

namespace {

// The separators after which the rest of a party's value is no part of its name.
bool es_separador_de_parte(char c) { return c == ',' || c == ';' || c == '(' || c == '|' || c == '/'; }

}  // namespace

std::optional<std::string_view> valor_de_parte(std::string_view valor, uint8_t clase) {
  if (clase >= kClaseDeDireccion) return std::nullopt;
  // One pass up to the first separator; a digit or an at sign before it ends the search.
  size_t corte = valor.size();
  for (size_t i = 0; i < valor.size(); ++i) {
    const char c = valor[i];
    if (es_cifra_ascii(static_cast<unsigned char>(c)) || c == '@') return std::nullopt;
    // " - " stands between parts; a hyphen inside a word does not.
    if (es_separador_de_parte(c) || (c == '-' && i > 0 && valor[i - 1] == ' ' && i + 1 < valor.size() && valor[i + 1] == ' ')) {
      corte = i;
      break;
    }
  }
  const std::string_view parte = recortar_espacios(valor.substr(0, corte));
  if (parte.empty()) return std::nullopt;
  const std::string_view primera = parte.substr(0, parte.find_first_of(" \t"));
  const bool de_persona = montaje::tiene_forma_de_nombre(parte) && !es_palabra_comun(plegar_texto(primera));
  if (!de_persona && !termina_en_forma_juridica(parte)) return std::nullopt;
  if (montaje::ultima_palabra_en_tabla(primera) || palabras_en_tablas_fijas(parte)) return std::nullopt;
  return parte;
}

bool es_rotulo_de_numero(std::string_view texto) {
  // A text that opens with an ASCII letter or digit opens its key with that byte lowered:
  // most first cells open with one no label opens with, and are answered before their key
  // is made.
  if (!texto.empty() && es_alfanumerico_ascii(static_cast<unsigned char>(texto[0]))) {
    const auto b = static_cast<unsigned char>(a_minuscula_ascii(texto[0]));
    const ResumenDeHuellas& r = datos::resumen_de_huellas_de_rotulos_de_numero;
    if (((r.iniciales[b >> 6] >> (b & 63)) & 1u) == 0) return false;
  }
  // The first cell of every row is asked: a short one's key is made on the stack.
  char corta[64];
  std::string larga;
  std::string_view clave;
  if (texto.size() <= sizeof corta) clave = std::string_view(corta, clave_normalizada_en(texto, corta));
  else clave = larga = clave_normalizada(texto);
  while (!clave.empty() && clave.back() == '.') clave.remove_suffix(1);
  if (clave.empty()) return false;
  const TablaDeHuellas& t = datos::huellas_de_rotulos_de_numero;
  return huella_en_tabla(t, seguir_huella(t.inicio, clave));
}

}  // namespace motor
