// The lengths of a veiled list's entries by their first letter (bit k of word l: an entry of
// k bytes, 63 for 63 and more, whose first byte is letter l in either case), or of the first
// words of its phrases, learnt from the list itself, one wiped entry at a time. An ASCII word
// equals an entry, or folds to one by lowering, only with its length and first letter: a word
// whose pair no entry has is none of them, and is turned away without the lookup.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "motor/texto/velo.h"

namespace motor {

struct LargosPorLetra {
  uint64_t largos[26] = {};

  // Adds the entries of `lista`, or the first word of each when `primera_palabra`.
  void anadir(const ListaVelada& lista, bool primera_palabra = false) {
    alguna_entrada_velada(lista, [this, primera_palabra](std::string_view entrada) {
      const std::string_view w = primera_palabra ? entrada.substr(0, entrada.find(' ')) : entrada;
      const unsigned letra = w.empty() ? 26u : (static_cast<unsigned char>(w[0]) | 0x20u) - 'a';
      if (letra < 26) largos[letra] |= uint64_t{1} << std::min<size_t>(w.size(), 63);
      return false;
    });
  }

  // Whether some entry opens with the letter `b` (either case) and is `largo` bytes long.
  bool tiene(unsigned char b, size_t largo) const noexcept {
    const unsigned letra = (b | 0x20u) - 'a';
    return letra < 26 && ((largos[letra] >> std::min<size_t>(largo, 63)) & 1u) != 0;
  }

  // Whether an ASCII word may be an entry: false only for a word that opens with a letter
  // and whose length no entry of that letter has.
  bool admite(std::string_view ascii) const noexcept {
    if (ascii.empty()) return true;
    const auto b = static_cast<unsigned char>(ascii[0]);
    return (b | 0x20u) - 'a' >= 26 || tiene(b, ascii.size());
  }
};

inline LargosPorLetra largos_por_letra(const ListaVelada& lista, bool primera_palabra = false) {
  LargosPorLetra l;
  l.anadir(lista, primera_palabra);
  return l;
}

}  // namespace motor
