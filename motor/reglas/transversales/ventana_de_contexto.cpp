/*
 * Builds the context string by walking outward from the candidate, character by character, to find
 * the two limits. Both sides are then normalised into one string. That string is never empty while
 * text is added, and the normaliser relies on this to join separators.
 */
#include "motor/reglas/transversales/ventana_de_contexto.h"

#include "motor/comun/utf8.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

// A combining diacritical mark (U+0300 to U+036F) written at byte i: 0xCC, or 0xCD and a
// byte below 0xB0.
bool es_marca_combinante_en(std::string_view t, size_t i) {
  const auto b = static_cast<unsigned char>(t[i]);
  return b == 0xCC || (b == 0xCD && i + 1 < t.size() && static_cast<unsigned char>(t[i + 1]) < 0xB0);
}

// Needs `salida` to hold at least one character, as it reads the last one. Combining marks, U+094D
// and U+0BCD vanish without leaving a space, so they do not split a word.
void anadir_normalizado(std::string_view parte, std::string& salida) {
  for (size_t i = 0; i < parte.size();) {
    size_t s = i;
    const char32_t c = leer_caracter(parte, i, &s);
    i = s;
    if ((c >= 0x300 && c <= 0x36F) || c == 0x94D || c == 0xBCD) continue;
    const char32_t p = plegar_caracter(c);
    if (es_alfanumerico_ascii(p)) {
      salida.push_back(static_cast<char>(p));
    } else if (salida.back() != ' ') {
      salida.push_back(' ');
    }
  }
}

}  // namespace

std::string ventana_de_contexto(std::string_view texto, size_t inicio, size_t fin, size_t antes, size_t despues) {
  size_t desde = inicio;
  for (size_t contados = 0; desde > 0 && contados < antes;) {
    size_t anterior = desde;
    leer_caracter_anterior(texto, desde, &anterior);
    // Marks are stepped over without using up the budget; after the candidate, every character
    // counts.
    if (!es_marca_combinante_en(texto, anterior)) ++contados;
    desde = anterior;
  }
  size_t hasta = fin;
  for (size_t contados = 0; hasta < texto.size() && contados < despues; ++contados) {
    size_t s = hasta;
    leer_caracter(texto, hasta, &s);
    hasta = s;
  }
  std::string salida = " ";
  salida.reserve((inicio - desde) + (hasta - fin) + 2);
  anadir_normalizado(texto.substr(desde, inicio - desde), salida);
  anadir_normalizado(texto.substr(fin, hasta - fin), salida);
  // With no context the opening space also serves as the closing one, giving " ".
  if (salida.back() != ' ') salida.push_back(' ');
  return salida;
}

}  // namespace motor
