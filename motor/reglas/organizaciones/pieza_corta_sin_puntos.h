// A short ASCII piece of a name folds to its lower case byte for byte, so the legal-form and
// core-word tests lower it without its full stops into a buffer on the stack and build no
// string; only a longer piece, or one with a byte past ASCII, is folded in full.
#pragma once

#include <cstddef>
#include <string_view>

#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

// Writes `pieza` lowered and without its full stops into `destino` and its length into
// `largo`; false, with `destino` not to be read, when the piece is longer than the buffer or
// holds a byte past ASCII.
template <size_t N>
bool bajar_sin_puntos_si_es_ascii(std::string_view pieza, char (&destino)[N], size_t& largo) noexcept {
  largo = 0;
  if (pieza.size() > N) return false;
  for (const char c : pieza) {
    if (static_cast<unsigned char>(c) >= 0x80) return false;
    if (c != '.') destino[largo++] = a_minuscula_ascii(c);
  }
  return true;
}

}  // namespace motor
