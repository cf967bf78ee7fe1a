// The small routines the post-passes over the span list share: whether a range stands as a
// whole word, the trim of a text to its word characters, the mask of the bytes the spans
// already cover, and the test for a joiner of a list of names ("A, B and C").
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/reglas/transversales/nombres/pruebas_del_repaso.h"

namespace motor {

// The word-boundary test, the trim to word characters and the mask of covered bytes are the
// proper-noun post-pass's own (en_limites_de_palabra, recortar_a_caracteres_de_palabra,
// mascara_de_cubiertos, toca_lo_cubierto), shared from its header.

// After a name: whether another name of the same list follows (leading white space
// skipped, then ',' or ';', or one of the joiners "and", "und", "et", "e", "i", "y", "&"
// followed by white space), and the offset just behind the separator.
struct UnionDeLista {
  bool hallada = false;
  size_t desplazamiento = 0;
};
UnionDeLista empieza_por_union_de_lista(std::string_view texto) noexcept;

// Ranges sorted by start with the furthest end reached up to each: whether one of them
// overlaps a stretch is one bisection. Add, then `preparar`, then ask.
class RangosConMaximos {
 public:
  void anadir(uint64_t inicio, uint64_t fin) { rangos_.push_back({inicio, fin}); }
  void reservar(size_t cuantos) { rangos_.reserve(cuantos); }
  void preparar();
  bool solapa(uint64_t inicio, uint64_t fin) const noexcept;

 private:
  std::vector<RangoDeBytes> rangos_;
  std::vector<uint64_t> fines_;
};

// The spans of a list by start, with the furthest end among each and those before it: the
// spans that overlap a stretch are found by a bisection and a walk back that stops where no
// span up to there ends inside or after the stretch's start.
class IndiceDeTramos {
 public:
  explicit IndiceDeTramos(std::span<const Tramo> tramos);
  // Calls cada(index into the list) for every span overlapping [inicio, fin), from the
  // last start back, until cada answers true; answers whether it did.
  template <typename Cada>
  bool recorrer(uint64_t inicio, uint64_t fin, Cada&& cada) const {
    size_t k = static_cast<size_t>(
        std::lower_bound(inicios_.begin(), inicios_.end(), fin) - inicios_.begin());
    while (k > 0 && fines_maximos_[k - 1] > inicio) {
      --k;
      if (fines_[k] > inicio && inicios_[k] < fin && cada(numeros_[k])) return true;
    }
    return false;
  }

 private:
  std::vector<uint64_t> inicios_, fines_, fines_maximos_;
  std::vector<size_t> numeros_;
};

}  // namespace motor
