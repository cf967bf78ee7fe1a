// The set of byte ranges the name recogniser saw. It takes one insertion per span the
// recogniser writes, tens of thousands on a long text of names, and is read once per span
// of the proper-name review: a node per range would be one allocation and one cache miss
// each. Here the ranges sit in one array of slots probed in line, each slot keeping the
// range's hash so growth and erasure never hash again, and an erase moves later slots back
// instead of leaving a mark. Iteration order is that of the slots, which no reader may rely
// on.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <utility>
#include <vector>

#include "motor/comun/hash.h"
#include "motor/nucleo/tramo.h"

namespace motor {

// Ranges hash on both bounds with the thread's keys, like every table whose keys come
// from a text, so which ranges share a run of slots cannot be told in advance.
struct HashDeRango {
  ClavesDeHash claves;
  uint64_t operator()(const RangoDeBytes& r) const noexcept {
    const uint64_t b[2] = {r.inicio, r.fin};
    return mezcla_con_clave(claves.k0 ^ claves.k1, reinterpret_cast<const char*>(b), sizeof b);
  }
};

class ConjuntoDeRangos {
  struct Ranura {
    uint64_t huella = 0;  // 0: the slot is free; a taken slot's hash has its top bit set
    RangoDeBytes rango;
  };

 public:
  class const_iterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = RangoDeBytes;
    using difference_type = std::ptrdiff_t;
    using reference = const RangoDeBytes&;
    using pointer = const RangoDeBytes*;

    const_iterator() = default;
    const_iterator(const Ranura* r, const Ranura* fin) : r_(r), fin_(fin) { saltar_libres(); }
    reference operator*() const { return r_->rango; }
    pointer operator->() const { return &r_->rango; }
    const_iterator& operator++() {
      ++r_;
      saltar_libres();
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator antes = *this;
      ++*this;
      return antes;
    }
    friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.r_ == b.r_; }

   private:
    void saltar_libres() {
      while (r_ != fin_ && r_->huella == 0) ++r_;
    }
    const Ranura* r_ = nullptr;
    const Ranura* fin_ = nullptr;
  };
  using iterator = const_iterator;
  using value_type = RangoDeBytes;
  using size_type = size_t;

  ConjuntoDeRangos() = default;
  ConjuntoDeRangos(size_t, HashDeRango h) : hash_(h) {}

  size_t size() const noexcept { return cuantos_; }
  bool empty() const noexcept { return cuantos_ == 0; }
  const_iterator begin() const noexcept { return {ranuras_.data(), ranuras_.data() + ranuras_.size()}; }
  const_iterator end() const noexcept {
    return {ranuras_.data() + ranuras_.size(), ranuras_.data() + ranuras_.size()};
  }

  // Whether the range was not in the set before.
  bool insert(const RangoDeBytes& r) {
    const uint64_t h = huella(r);
    if (buscar(r, h) != kNinguna) return false;
    if ((cuantos_ + 1) * 4 > ranuras_.size() * 3) rehacer(ranuras_.empty() ? 16 : ranuras_.size() * 2);
    const size_t mascara = ranuras_.size() - 1;
    size_t i = h & mascara;
    while (ranuras_[i].huella != 0) i = (i + 1) & mascara;
    ranuras_[i] = {h, r};
    ++cuantos_;
    return true;
  }
  template <typename It>
  void insert(It desde, It hasta) {
    for (; desde != hasta; ++desde) insert(*desde);
  }

  bool contains(const RangoDeBytes& r) const noexcept { return buscar(r, huella(r)) != kNinguna; }
  size_t count(const RangoDeBytes& r) const noexcept { return contains(r) ? 1 : 0; }

  size_t erase(const RangoDeBytes& r) noexcept {
    size_t i = buscar(r, huella(r));
    if (i == kNinguna) return 0;
    ranuras_[i] = {};
    --cuantos_;
    // Every later slot of the run that may stand at i moves back, so a lookup still stops
    // at the first free slot.
    const size_t mascara = ranuras_.size() - 1;
    for (size_t j = (i + 1) & mascara; ranuras_[j].huella != 0; j = (j + 1) & mascara) {
      const size_t casa = ranuras_[j].huella & mascara;
      const bool se_queda = i <= j ? (i < casa && casa <= j) : (i < casa || casa <= j);
      if (se_queda) continue;
      ranuras_[i] = ranuras_[j];
      ranuras_[j] = {};
      i = j;
    }
    return 1;
  }

  void reserve(size_t n) {
    size_t capacidad = 16;
    while (capacidad * 3 < n * 4) capacidad *= 2;
    if (capacidad > ranuras_.size()) rehacer(capacidad);
  }
  void clear() noexcept {
    ranuras_.assign(ranuras_.size(), Ranura{});
    cuantos_ = 0;
  }

 private:
  static constexpr size_t kNinguna = static_cast<size_t>(-1);
  static constexpr uint64_t kTomada = uint64_t{1} << 63;

  uint64_t huella(const RangoDeBytes& r) const noexcept { return hash_(r) | kTomada; }

  size_t buscar(const RangoDeBytes& r, uint64_t h) const noexcept {
    if (ranuras_.empty()) return kNinguna;
    const size_t mascara = ranuras_.size() - 1;
    for (size_t i = h & mascara;; i = (i + 1) & mascara) {
      const Ranura& s = ranuras_[i];
      if (s.huella == 0) return kNinguna;
      if (s.huella == h && s.rango.inicio == r.inicio && s.rango.fin == r.fin) return i;
    }
  }

  void rehacer(size_t capacidad) {
    std::vector<Ranura> viejas(capacidad);
    viejas.swap(ranuras_);
    const size_t mascara = capacidad - 1;
    for (const Ranura& s : viejas) {
      if (s.huella == 0) continue;
      size_t i = s.huella & mascara;
      while (ranuras_[i].huella != 0) i = (i + 1) & mascara;
      ranuras_[i] = s;
    }
  }

  HashDeRango hash_{};
  std::vector<Ranura> ranuras_;
  size_t cuantos_ = 0;
};

inline ConjuntoDeRangos nuevo_conjunto_de_rangos(ClavesDeHash claves) { return ConjuntoDeRangos(0, HashDeRango{claves}); }

}  // namespace motor
