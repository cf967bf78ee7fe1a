/*
 * Scans UTF-8 text around a byte position and keeps no state between calls. Both running-line
 * tests first refuse a position at its line's start, then find the line's bounds, one through the
 * line index and the other by searching for line feeds. They hand those bounds to one shared
 * check, so they differ only in how the bounds are found.
 */
#include "motor/reglas/idiomas/posicion_en_la_linea.h"

#include "motor/comun/utf8.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {
namespace {

constexpr size_t kCaracteresDeUnaLineaCorrida = 64;
constexpr size_t kBytesAntesDeLosPuntosGuia = 24;

// The line's own test once its bounds are known: no leaders, no double space, and at least
// 64 code points, counted only up to that many.
bool linea_corrida(std::string_view texto, size_t inicio, size_t fin, size_t posicion) noexcept {
  // `inicio` must not exceed the text's size: `substr` would throw, and a throw out of a noexcept
  // function ends the program.
  const std::string_view linea = texto.substr(inicio, fin - inicio);
  if (puntos_guia_antes(texto, posicion) || tiene_doble_espacio(linea)) return false;
  size_t caracteres = 0;
  for (const char c : linea) {
    // Continuation bytes (10xxxxxx) add nothing, so the two bytes of "ñ" count as one character.
    caracteres += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
    if (caracteres >= kCaracteresDeUnaLineaCorrida) return true;
  }
  return false;
}

}  // namespace

bool al_principio_de_linea(std::string_view texto, size_t posicion) noexcept {
  while (posicion > 0) {
    // An ASCII byte before the position is a whole character, read without decoding.
    if (const auto b = static_cast<unsigned char>(texto[posicion - 1]); b < 0x80) {
      if (b == '\n') return true;
      if (b != '>' && !es_espacio(b)) return false;
      --posicion;
      continue;
    }
    size_t antes = 0;
    const char32_t c = leer_caracter_anterior(texto, posicion, &antes);
    if (c == '\n') return true;
    // U+00A1 and U+FEFF take several bytes in UTF-8, so they can only be met here, not in the
    // ASCII branch.
    if (c != '>' && c != 0xA1 && c != 0xFEFF && !es_espacio(c)) return false;
    posicion = antes;
  }
  return true;
}

bool tiene_doble_espacio(std::string_view pieza) noexcept {
  bool anterior = false;
  for (size_t q = 0; q < pieza.size();) {
    size_t sig = 0;
    const bool espacio = es_espacio_de_cualquier_ancho(leer_caracter(pieza, q, &sig));
    if (espacio && anterior) return true;
    // Only the character just before is remembered, so space, tab, space is no double space.
    anterior = espacio;
    q = sig;
  }
  return false;
}

bool puntos_guia_antes(std::string_view texto, size_t posicion) noexcept {
  // The clamp to 0 keeps the unsigned subtraction from wrapping. From position 30 the window opens
  // at byte 6; if that byte continues a character, the loop below moves on to the next character's
  // first byte.
  size_t desde = posicion > kBytesAntesDeLosPuntosGuia ? posicion - kBytesAntesDeLosPuntosGuia : 0;
  while (desde < posicion && (static_cast<unsigned char>(texto[desde]) & 0xC0) == 0x80) ++desde;
  const std::string_view antes = texto.substr(desde, posicion - desde);
  return antes.find("....") != std::string_view::npos || antes.find("\xE2\x80\xA6\xE2\x80\xA6") != std::string_view::npos;
}

bool dentro_de_linea_corrida(std::string_view texto, const SaltosDeLinea& saltos, size_t posicion) noexcept {
  if (al_principio_de_linea(texto, posicion)) return false;
  return linea_corrida(texto, saltos.inicio(posicion), saltos.fin(posicion), posicion);
}

bool dentro_de_linea_de_texto_corrido(std::string_view texto, size_t posicion) noexcept {
  if (al_principio_de_linea(texto, posicion)) return false;
  // The search starts one byte before the position, so a line feed at the position itself ends the
  // line and does not open it. In "x\nabc" at position 4 it finds byte 1, and the line starts at
  // 2.
  const size_t salto = texto.rfind('\n', posicion == 0 ? 0 : posicion - 1);
  const size_t inicio = salto == std::string_view::npos || salto >= posicion ? 0 : salto + 1;
  const size_t fin = texto.find('\n', posicion);
  return linea_corrida(texto, inicio, fin == std::string_view::npos ? texto.size() : fin, posicion);
}

}  // namespace motor
