// The lengths of a veiled list's entries by their first two bytes lowered (a-z and 0-9 each a
// class of their own, any other byte one class), learnt from the list once. An ASCII word
// equals an entry, or folds to one by lowering, only with its length and first two bytes: a
// word whose pair and length no entry has is none of them, and needs neither a hash for a
// memo nor the lookup. A list holding an entry shorter than two bytes lets every word by.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {

class LargosPorPar {
 public:
  explicit LargosPorPar(const ListaVelada& lista) {
    alguna_entrada_velada(lista, [&](std::string_view e) {
      if (e.size() >= 2) largos_[par(a_minuscula_ascii(e[0]), a_minuscula_ascii(e[1]))] |= bit_de_largo(e.size());
      else con_cortas_ = true;
      return false;
    });
  }

  // For an ASCII word of `largo` bytes, two at least, that opens with `a` and `b`.
  bool posible(char a, char b, size_t largo) const noexcept {
    return con_cortas_ || (largos_[par(a_minuscula_ascii(a), a_minuscula_ascii(b))] & bit_de_largo(largo)) != 0;
  }

 private:
  static constexpr size_t kClases = 37;
  static size_t clase(char c) noexcept {
    if (c >= 'a' && c <= 'z') return static_cast<size_t>(c - 'a');
    if (c >= '0' && c <= '9') return 26 + static_cast<size_t>(c - '0');
    return 36;
  }
  static size_t par(char a, char b) noexcept { return clase(a) * kClases + clase(b); }
  static uint64_t bit_de_largo(size_t largo) noexcept { return uint64_t{1} << std::min<size_t>(largo, 63); }

  uint64_t largos_[kClases * kClases] = {};
  bool con_cortas_ = false;
};

}  // namespace motor
