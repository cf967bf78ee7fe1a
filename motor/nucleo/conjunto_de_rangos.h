// The set of byte ranges the name recogniser saw. It takes one insertion per span the
// recogniser writes, tens of thousands on a long text of names, and is read once per span
// of the proper-name review: a node per range would be one allocation and one cache miss
// each. Here the ranges sit in one list, in the order they came in, and a table of 4-byte
// places into it is probed in line; each range's hash is kept beside it, so that growth
// hashes nothing again. No reader may rely on the order of the list, which an erase changes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <algorithm>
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
 public:
  using const_iterator = std::vector<RangoDeBytes>::const_iterator;
  using iterator = const_iterator;
  using value_type = RangoDeBytes;
  using size_type = size_t;

  ConjuntoDeRangos() = default;
  ConjuntoDeRangos(size_t, HashDeRango h) : hash_(h) {}

  size_t size() const noexcept { return rangos_.size(); }
  bool empty() const noexcept { return rangos_.empty(); }
  const_iterator begin() const noexcept { return rangos_.begin(); }
  const_iterator end() const noexcept { return rangos_.end(); }

  // Whether the range was not in the set before.
  bool insert(const RangoDeBytes& r) {
    const uint64_t h = hash_(r);
    if (buscar(r, h) != kNinguna) return false;
    if ((tomadas_ + 1) * 4 > indices_.size() * 3) rehacer(capacidad_para(rangos_.size() + 1));
    poner(h, static_cast<uint32_t>(rangos_.size()));
    rangos_.push_back(r);
    huellas_.push_back(h);
    return true;
  }
  template <typename It>
  void insert(It desde, It hasta) {
    for (; desde != hasta; ++desde) insert(*desde);
  }

  bool contains(const RangoDeBytes& r) const noexcept { return buscar(r, hash_(r)) != kNinguna; }
  size_t count(const RangoDeBytes& r) const noexcept { return contains(r) ? 1 : 0; }

  // The slot of an erased range is marked, not freed, so that the ranges put in after it
  // are still found past it; the last range takes the erased one's place in the list.
  size_t erase(const RangoDeBytes& r) noexcept {
    const size_t ranura = buscar(r, hash_(r));
    if (ranura == kNinguna) return 0;
    const uint32_t k = indices_[ranura] - 1, ultimo = static_cast<uint32_t>(rangos_.size() - 1);
    indices_[ranura] = kBorrada;
    if (k != ultimo) {
      indices_[ranura_de(ultimo)] = k + 1;
      rangos_[k] = rangos_[ultimo];
      huellas_[k] = huellas_[ultimo];
    }
    rangos_.pop_back();
    huellas_.pop_back();
    return 1;
  }

  void reserve(size_t n) {
    rangos_.reserve(n);
    huellas_.reserve(n);
    if (capacidad_para(n) > indices_.size()) rehacer(capacidad_para(n));
  }
  void clear() noexcept {
    std::fill(indices_.begin(), indices_.end(), kLibre);
    tomadas_ = 0;
    rangos_.clear();
    huellas_.clear();
  }

 private:
  static constexpr size_t kNinguna = static_cast<size_t>(-1);
  static constexpr uint32_t kLibre = 0;
  static constexpr uint32_t kBorrada = UINT32_MAX;

  // Slots for n ranges with a quarter of them free at least.
  static size_t capacidad_para(size_t n) noexcept {
    size_t capacidad = 16;
    while (capacidad * 3 < n * 4) capacidad *= 2;
    return capacidad;
  }

  // The slot that holds range r of hash h, or kNinguna.
  size_t buscar(const RangoDeBytes& r, uint64_t h) const noexcept {
    if (indices_.empty()) return kNinguna;
    const size_t mascara = indices_.size() - 1;
    for (size_t i = h & mascara;; i = (i + 1) & mascara) {
      const uint32_t x = indices_[i];
      if (x == kLibre) return kNinguna;
      if (x != kBorrada && rangos_[x - 1].inicio == r.inicio && rangos_[x - 1].fin == r.fin) return i;
    }
  }
  // The slot that holds list entry k, which is in the set.
  size_t ranura_de(uint32_t k) const noexcept {
    const size_t mascara = indices_.size() - 1;
    size_t i = huellas_[k] & mascara;
    while (indices_[i] != k + 1) i = (i + 1) & mascara;
    return i;
  }
  void poner(uint64_t h, uint32_t k) noexcept {
    const size_t mascara = indices_.size() - 1;
    size_t i = h & mascara;
    while (indices_[i] != kLibre && indices_[i] != kBorrada) i = (i + 1) & mascara;
    if (indices_[i] == kLibre) ++tomadas_;
    indices_[i] = k + 1;
  }
  // New slots for the ranges of the list alone: the marks of erased ones go.
  void rehacer(size_t capacidad) {
    indices_.assign(capacidad, kLibre);
    tomadas_ = 0;
    for (uint32_t k = 0; k < rangos_.size(); ++k) poner(huellas_[k], k);
  }

  HashDeRango hash_{};
  std::vector<uint32_t> indices_;  // 0 free, kBorrada erased, else 1 + the range's place in the list
  size_t tomadas_ = 0;             // slots not free: ranges and marks of erased ones
  std::vector<RangoDeBytes> rangos_;
  std::vector<uint64_t> huellas_;  // each range's hash, so that growth hashes nothing again
};

inline ConjuntoDeRangos nuevo_conjunto_de_rangos(ClavesDeHash claves) { return ConjuntoDeRangos(0, HashDeRango{claves}); }

}  // namespace motor
