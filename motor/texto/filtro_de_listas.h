// A filter of the entries of several veiled lists at once, by their fingerprints: a word
// asked of each of the lists in turn, as the lexicon test asks nearly every capitalised
// word, is mostly in none of them, and its fingerprint, made once, tells so at one read
// where the lists' own filters, each by the word's length and end bytes, let most words by.
//
// Thread rule: made once, on first use, by its owner; only read after.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "motor/texto/velo.h"

namespace motor {

class FiltroDeListasVeladas {
 public:
  // The lists' entries are read once; a list that cannot be searched through an index lets
  // every word by.
  explicit FiltroDeListasVeladas(std::span<const ListaVelada* const> listas);
  // False only for a word that none of the lists holds. The word's fingerprint, under the
  // seed every list index shares, is kept in it for the lookups after.
  bool puede(PalabraParaListas& palabra) const noexcept;

 private:
  std::vector<uint64_t> bits_;
  unsigned desplazamiento_ = 64;
  uint64_t inicio_ = 0;
  bool todo_pasa_ = false;
};

}  // namespace motor
