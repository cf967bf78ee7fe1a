// The name recognisers ask a few built-in lists of every new word of a text, and most words are
// in none of them. A list's entry lengths by first two bytes (`LargosPorPar`), learnt once per
// process, turn most such words away before the word is folded and its key hashed.
#pragma once

#include <cstddef>
#include <string_view>

#include "motor/texto/largos_por_par.h"
#include "motor/texto/velo.h"

namespace motor {

// The table of one built-in list, learnt from it on first use and never changed after.
template <const ListaVelada& kLista>
const LargosPorPar& pares_de_la_lista() {
  static const LargosPorPar pares(kLista);
  return pares;
}

// Whether a key already folded as the list's lookups take it may equal an entry: an entry
// equals it only with its length and first two bytes. A key shorter than two bytes is let by.
inline bool clave_posible(const LargosPorPar& pares, std::string_view clave) noexcept {
  return clave.size() < 2 || pares.posible(clave[0], clave[1], clave.size());
}

// Whether a word as written may fold to an entry: a word of ASCII bytes only folds byte for
// byte to its small letters (or to no key), so its length and first two bytes must be an
// entry's. A word with other bytes, or shorter than two, is let by.
inline bool palabra_posible(const LargosPorPar& pares, std::string_view palabra) noexcept {
  if (palabra.size() < 2) return true;
  unsigned char altos = 0;
  for (const char c : palabra) altos |= static_cast<unsigned char>(c);
  return altos >= 0x80 || pares.posible(palabra[0], palabra[1], palabra.size());
}

}  // namespace motor
