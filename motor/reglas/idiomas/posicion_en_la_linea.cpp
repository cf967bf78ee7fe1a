#include "motor/reglas/idiomas/posicion_en_la_linea.h"

#include "motor/comun/utf8.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

bool al_principio_de_linea(std::string_view texto, size_t posicion) noexcept {
  if (posicion > texto.size()) posicion = texto.size();
  while (posicion > 0) {
    size_t antes = 0;
    const char32_t c = leer_caracter_anterior(texto, posicion, &antes);
    if (c == U'\n') return true;
    if (c != U'>' && c != 0xA1 && c != 0xFEFF && !es_espacio(c)) return false;
    posicion = antes;
  }
  return true;
}

bool tiene_doble_espacio(std::string_view trozo) noexcept {
  bool tras_espacio = false;
  for (size_t p = 0; p < trozo.size();) {
    const bool espacio = es_espacio_de_cualquier_ancho(leer_caracter(trozo, p, &p));
    if (espacio && tras_espacio) return true;
    tras_espacio = espacio;
  }
  return false;
}

bool dentro_de_linea_de_texto_corrido(std::string_view texto, size_t posicion) noexcept {
  constexpr size_t kCaracteresDeLineaCorrida = 64;
  constexpr size_t kBytesAntes = 24;
  if (posicion > texto.size()) posicion = texto.size();
  if (al_principio_de_linea(texto, posicion)) return false;
  const size_t salto = texto.substr(0, posicion).rfind('\n');
  const size_t inicio = salto == std::string_view::npos ? 0 : salto + 1;
  size_t fin = texto.find('\n', posicion);
  if (fin == std::string_view::npos) fin = texto.size();
  const std::string_view linea = texto.substr(inicio, fin - inicio);
  if (tiene_doble_espacio(linea)) return false;
  size_t desde = posicion > kBytesAntes ? posicion - kBytesAntes : 0;
  while (desde < posicion && !es_frontera_de_caracter(texto, desde)) ++desde;
  const std::string_view antes = texto.substr(desde, posicion - desde);
  if (antes.find("....") != std::string_view::npos || antes.find("\u2026\u2026") != std::string_view::npos) return false;
  return contar_caracteres(linea) >= kCaracteresDeLineaCorrida;
}

}  // namespace motor
