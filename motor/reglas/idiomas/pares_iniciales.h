// The first two letters of some word lists' entries, as bits, for a walk that asks whether a
// word may be an entry before it folds the word and looks it up.
//
// Thread rule: constant once made; any thread may read.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

struct ListaVelada;

// A word that opens with two ASCII letters folds to a key that opens with them lowered, so
// when no entry opens with that pair, the word is none of them. An entry that does not open
// with two letters a-z lets every word through.
class ParesIniciales {
 public:
  explicit ParesIniciales(std::initializer_list<const ListaVelada*> listas);
  // False only for a word that is surely no entry.
  bool puede(std::string_view w) const noexcept {
    if (todos_ || w.size() < 2) return true;
    const auto a = static_cast<unsigned char>(w[0]), b = static_cast<unsigned char>(w[1]);
    if (!es_letra_ascii(a) || !es_letra_ascii(b)) return true;
    return ((bits_[(a | 0x20u) - 'a'] >> ((b | 0x20u) - 'a')) & 1u) != 0;
  }

 private:
  uint32_t bits_[26] = {};
  bool todos_ = false;
};

}  // namespace motor
