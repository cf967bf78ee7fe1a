#include "motor/reglas/idiomas/posicion_en_la_linea.h"

#include "motor/comun/utf8.h"
#include "motor/texto/plegado.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

bool al_principio_de_linea(std::string_view texto, size_t posicion) noexcept {
  while (posicion > 0) {
    size_t antes = 0;
    const char32_t c = leer_caracter_anterior(texto, posicion, &antes);
    if (c == '\n') return true;
    if (c != '>' && c != 0xA1 && c != 0xFEFF && !es_espacio(c)) return false;
    posicion = antes;
  }
  return true;
}

bool dentro_de_linea_de_texto_corrido(std::string_view texto, size_t posicion) noexcept {
  if (al_principio_de_linea(texto, posicion)) return false;
  size_t desde = posicion > 24 ? posicion - 24 : 0;
  while (desde < posicion && (static_cast<unsigned char>(texto[desde]) & 0xC0) == 0x80) ++desde;
  const std::string_view cerca = texto.substr(desde, posicion - desde);
  if (cerca.find("....") != std::string_view::npos || cerca.find("\xE2\x80\xA6\xE2\x80\xA6") != std::string_view::npos)
    return false;
  const size_t salto = texto.rfind('\n', posicion == 0 ? 0 : posicion - 1);
  const size_t inicio = salto == std::string_view::npos || salto >= posicion ? 0 : salto + 1;
  const size_t fin_de_linea = texto.find('\n', posicion);
  const std::string_view linea =
      texto.substr(inicio, (fin_de_linea == std::string_view::npos ? texto.size() : fin_de_linea) - inicio);
  size_t caracteres = 0;
  bool espacio_antes = false;
  for (size_t p = 0, sig; p < linea.size(); p = sig) {
    const bool espacio = es_espacio_de_cualquier_ancho(leer_caracter(linea, p, &sig));
    if (espacio && espacio_antes) return false;
    espacio_antes = espacio;
    ++caracteres;
  }
  return caracteres >= 64;
}

}  // namespace motor
