// The name recognisers ask a few built-in lists of every new word of a text, and most words are
// in none of them. A list's entry lengths by first two bytes (`LargosPorPar`), learnt once per
// process, turn most such words away before the word is folded and its key hashed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "motor/texto/largos_por_par.h"
#include "motor/texto/pruebas_de_caracteres.h"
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
  const size_t n = palabra.size();
  if (n < 2 || pares.posible(palabra[0], palabra[1], n)) return true;
  // Turned away only when every byte is ASCII: the bytes are read in two overlapping loads
  // of four or eight, or eight at a time for a longer word.
  const char* const d = palabra.data();
  const auto altos_de = [](const char* p, size_t largo) {
    uint64_t x = 0;
    std::memcpy(&x, p, largo);
    return x;
  };
  uint64_t altos = 0;
  if (n < 4) {
    for (size_t i = 0; i < n; ++i) altos |= static_cast<unsigned char>(d[i]);
  } else if (n <= 8) {
    altos = altos_de(d, 4) | altos_de(d + n - 4, 4);
  } else {
    for (size_t i = 0; i + 8 < n; i += 8) altos |= altos_de(d + i, 8);
    altos |= altos_de(d + n - 8, 8);
  }
  return (altos & 0x8080808080808080ULL) != 0;
}

// The same for a word folded to words first (`plegar_a_palabras`, which makes any other byte
// a space): only a word of ASCII letters and digits is sure to fold byte for byte.
inline bool alfanumerica_posible(const LargosPorPar& pares, std::string_view palabra) noexcept {
  const size_t n = palabra.size();
  if (n < 2 || pares.posible(palabra[0], palabra[1], n)) return true;
  for (const char c : palabra)
    if (!es_alfanumerico_ascii(static_cast<unsigned char>(c))) return true;
  return false;
}

// The entry lengths by first two bytes of several lists at once, for a key asked of each of
// them: a key of two bytes or more whose pair and length no entry of any has is in none.
// Unlike one list's table, an entry shorter than two bytes lets by only keys as short.
class ParesDeVariasListas {
 public:
  explicit ParesDeVariasListas(std::initializer_list<const ListaVelada*> listas) {
    for (const ListaVelada* lista : listas)
      alguna_entrada_velada(*lista, [&](std::string_view e) {
        if (e.size() >= 2) largos_[par(e[0], e[1])] |= bit_de_largo(e.size());
        return false;
      });
  }
  bool posible(std::string_view clave) const noexcept {
    return clave.size() < 2 || (largos_[par(clave[0], clave[1])] & bit_de_largo(clave.size())) != 0;
  }

 private:
  static constexpr size_t kClases = 37;
  static size_t clase(char c) noexcept {
    const char b = a_minuscula_ascii(c);
    if (b >= 'a' && b <= 'z') return static_cast<size_t>(b - 'a');
    if (b >= '0' && b <= '9') return 26 + static_cast<size_t>(b - '0');
    return 36;
  }
  static size_t par(char a, char b) noexcept { return clase(a) * kClases + clase(b); }
  static uint64_t bit_de_largo(size_t largo) noexcept { return uint64_t{1} << (largo < 63 ? largo : 63); }

  uint64_t largos_[kClases * kClases] = {};
};

}  // namespace motor
