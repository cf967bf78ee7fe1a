// Byte ranges asked many times whether they hold one exact range, or which of them overlap
// a range: sorted once by start, each question is a bisection.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "motor/deteccion/deteccion.h"

namespace motor {

inline bool rango_antes_que(const RangoDeBytes& a, const RangoDeBytes& b) noexcept {
  return a.inicio != b.inicio ? a.inicio < b.inicio : a.fin < b.fin;
}

// The order of `rango_antes_que` as a type of its own, which a sort inlines: through the
// function's pointer every comparison is a call.
struct RangoAntesQue {
  bool operator()(const RangoDeBytes& a, const RangoDeBytes& b) const noexcept { return rango_antes_que(a, b); }
};

// A sorted copy of `rangos`, for `esta_el_rango`. Ranges mostly come in order already, and
// then are only copied.
inline std::vector<RangoDeBytes> rangos_ordenados(std::span<const RangoDeBytes> rangos) {
  std::vector<RangoDeBytes> r(rangos.begin(), rangos.end());
  if (!std::is_sorted(r.begin(), r.end(), RangoAntesQue{})) std::sort(r.begin(), r.end(), RangoAntesQue{});
  return r;
}

// Whether [inicio, fin) is one of `ordenados` (sorted by start then end).
inline bool esta_el_rango(std::span<const RangoDeBytes> ordenados, uint64_t inicio, uint64_t fin) noexcept {
  return std::binary_search(ordenados.begin(), ordenados.end(), RangoDeBytes{inicio, fin}, rango_antes_que);
}

// `esta_el_rango` for ranges asked mostly in their own order, as a stage's new spans come:
// each is looked for from the place of the one before, a few steps on before a bisection of
// the rest, so a run in order costs a step or two a range where each bisection reads a
// dozen. A range before the one asked last is looked for from the start again.
class RangosEnOrden {
 public:
  explicit RangosEnOrden(std::span<const RangoDeBytes> ordenados) noexcept : ordenados_(ordenados) {}

  bool esta(uint64_t inicio, uint64_t fin) noexcept {
    const RangoDeBytes r{inicio, fin};
    if (rango_antes_que(r, ultimo_)) antes_ = 0;
    ultimo_ = r;
    constexpr size_t kPasos = 8;
    for (size_t pasos = 0; antes_ < ordenados_.size() && rango_antes_que(ordenados_[antes_], r); ++antes_) {
      if (++pasos > kPasos) {
        antes_ = static_cast<size_t>(
            std::lower_bound(ordenados_.begin() + static_cast<std::ptrdiff_t>(antes_), ordenados_.end(), r, RangoAntesQue{}) -
            ordenados_.begin());
        break;
      }
    }
    return antes_ < ordenados_.size() && !rango_antes_que(r, ordenados_[antes_]);
  }

 private:
  std::span<const RangoDeBytes> ordenados_;
  size_t antes_ = 0;  // how many ranges come before ultimo_
  RangoDeBytes ultimo_{0, 0};
};

// Numbered byte ranges by start, with the largest end among each and those before it: the
// ranges that may overlap [inicio, fin) are found by a bisection at `fin` and a walk back
// that stops where no range up to there ends after `inicio`.
class IndiceDeSolapes {
 public:
  struct Entrada {
    uint64_t inicio;
    uint64_t fin;
    size_t numero;
  };

  // Room for `n` ranges, for a caller that knows how many it adds: the list is not copied
  // over as it grows.
  void reservar(size_t n) { entradas_.reserve(n); }
  void anadir(uint64_t inicio, uint64_t fin, size_t numero) { entradas_.push_back({inicio, fin, numero}); }

  // After the last `anadir` and before the first `recorrer`. Ranges with one start keep the
  // order they were added in.
  void ordenar() {
    // Most lists come in order already, a stable sort would leave them as they are; many
    // others are two lists in order, one after the other, which a merge puts in that order.
    const auto antes = [](const Entrada& a, const Entrada& b) { return a.inicio < b.inicio; };
    const auto medio = std::is_sorted_until(entradas_.begin(), entradas_.end(), antes);
    if (medio != entradas_.end()) {
      if (std::is_sorted(medio, entradas_.end(), antes)) std::inplace_merge(entradas_.begin(), medio, entradas_.end(), antes);
      else std::stable_sort(entradas_.begin(), entradas_.end(), antes);
    }
    fines_maximos_.clear();
    fines_maximos_.reserve(entradas_.size());
    uint64_t maximo = 0;
    for (const Entrada& e : entradas_) {
      maximo = std::max(maximo, e.fin);
      fines_maximos_.push_back(maximo);
    }
  }

  // Calls `cada(entrada)` for the ranges that start before `fin`, from the last start back,
  // while some range up to there still ends after `inicio` (every range that overlaps
  // [inicio, fin) among them), until `cada` answers true; answers whether it did.
  template <typename F>
  bool recorrer(uint64_t inicio, uint64_t fin, F&& cada) const {
    auto p = static_cast<size_t>(std::lower_bound(entradas_.begin(), entradas_.end(), fin,
                                                  [](const Entrada& e, uint64_t x) { return e.inicio < x; }) -
                                 entradas_.begin());
    while (p > 0 && fines_maximos_[p - 1] > inicio)
      if (cada(entradas_[--p])) return true;
    return false;
  }

 private:
  std::vector<Entrada> entradas_;
  std::vector<uint64_t> fines_maximos_;
};

}  // namespace motor
