// The blanks a line is trimmed of: the ASCII ones (space, tab, line feed, carriage return,
// form feed) and a space of any width. The passes that cut a text into lines trim them
// alike, so that their lines are the same lines.
#pragma once

#include <cstddef>
#include <string_view>

#include "motor/comun/utf8.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

// Width of the blank that starts at `a` and ends by `b`, or 0. The byte is asked first, as
// most blanks are ASCII and no other ASCII byte is one.
inline size_t blanco_de_linea_desde(std::string_view t, size_t a, size_t b) noexcept {
  const auto byte = static_cast<unsigned char>(t[a]);
  if (es_blanco_ascii_o_salto_de_pagina(byte)) return 1;
  if (byte < 0x80) return 0;
  size_t sig;
  const char32_t c = leer_caracter(t, a, &sig);
  return sig <= b && es_espacio_de_cualquier_ancho(c) ? sig - a : 0;
}

// Width of the blank that ends at `b` and starts at or after `a`, or 0.
inline size_t blanco_de_linea_hasta(std::string_view t, size_t a, size_t b) noexcept {
  const auto byte = static_cast<unsigned char>(t[b - 1]);
  if (es_blanco_ascii_o_salto_de_pagina(byte)) return 1;
  if (byte < 0x80) return 0;
  size_t inicio;
  const char32_t c = leer_caracter_anterior(t, b, &inicio);
  return inicio >= a && es_espacio_de_cualquier_ancho(c) ? b - inicio : 0;
}

}  // namespace motor
