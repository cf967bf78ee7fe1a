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
  // The stretches the ranges cover together, by start, overlapping or touching ones merged
  // and empty ones left out: each handed to `cada(inicio, fin)` once. After `preparar`.
  template <typename Cada>
  void recorrer_lo_cubierto(Cada&& cada) const {
    uint64_t desde = 0, hasta = 0;
    for (const RangoDeBytes& r : rangos_) {
      if (r.inicio >= r.fin) continue;
      if (r.inicio > hasta) {
        if (hasta > desde) cada(desde, hasta);
        desde = r.inicio;
      }
      hasta = std::max(hasta, r.fin);
    }
    if (hasta > desde) cada(desde, hasta);
  }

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
    return recorrer_hacia_atras(k, inicio, fin, cada);
  }

  // The same for stretches asked about in about the text's order: `pista` keeps where the
  // last stretch's bisection ended, and the next one starts there with steps that double,
  // so that a stretch a few spans after the last costs a few steps, not a bisection of the
  // whole list. Any `pista` gives the same answer.
  template <typename Cada>
  bool recorrer_con_pista(size_t& pista, uint64_t inicio, uint64_t fin, Cada&& cada) const {
    pista = primera_desde(pista, fin);
    return recorrer_hacia_atras(pista, inicio, fin, cada);
  }

 private:
  // The first span whose start is `fin` or more, as the bisection of `recorrer` finds it,
  // looked for from `k` on either side.
  size_t primera_desde(size_t k, uint64_t fin) const noexcept {
    const size_t n = inicios_.size();
    k = std::min(k, n);
    size_t bajo = k, alto = k;  // the answer lies in [bajo, alto]
    size_t paso = 1;
    if (k == n || inicios_[k] >= fin) {
      while (bajo > 0 && inicios_[bajo - 1] >= fin) {
        alto = bajo - 1;
        bajo = alto > paso ? alto - paso : 0;
        paso *= 2;
      }
    } else {
      bajo = alto = k + 1;
      while (alto < n && inicios_[alto] < fin) {
        bajo = alto + 1;
        alto = n - bajo > paso ? bajo + paso : n;
        paso *= 2;
      }
    }
    return static_cast<size_t>(std::lower_bound(inicios_.begin() + static_cast<std::ptrdiff_t>(bajo),
                                                inicios_.begin() + static_cast<std::ptrdiff_t>(alto), fin) -
                               inicios_.begin());
  }

  // The walk back from the first span at `fin` or after, `k`.
  template <typename Cada>
  bool recorrer_hacia_atras(size_t k, uint64_t inicio, uint64_t fin, Cada&& cada) const {
    while (k > 0 && fines_maximos_[k - 1] > inicio) {
      --k;
      if (fines_[k] > inicio && inicios_[k] < fin && cada(numeros_[k])) return true;
    }
    return false;
  }

  std::vector<uint64_t> inicios_, fines_, fines_maximos_;
  std::vector<size_t> numeros_;
};

}  // namespace motor
