// The marker store's hash table. A store holds tens of thousands of markers in several tables,
// so a lookup that walks from node to node is a string of cache misses: here the slots are one
// array of (hash, entry) pairs probed in line, a lookup that misses reads one slot line, a hit
// reads its entry, and an erase moves later slots back instead of leaving a mark. Each entry
// keeps its own block, so references to entries stay valid across growth as they do in
// std::unordered_map; iterators are invalidated by any insertion or erase. The keyed hash of
// hash.h keeps crafted keys from crowding one run of slots.
#pragma once

#include <cstddef>
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <memory>
#include <new>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "motor/comun/hash.h"

namespace motor {

template <typename K, typename V>
class MapaAbierto {
 public:
  using key_type = K;
  using mapped_type = V;
  using value_type = std::pair<const K, V>;
  using hasher = HashConClave<K>;
  using size_type = size_t;

 private:
  struct Ranura {
    uint64_t huella = 0;
    value_type* par = nullptr;  // null: the slot is free
  };

  // The entries come from blocks of the table's own, each twice the last up to a cap: making
  // or dropping one calls no allocator, a store's entries sit close together, and dropping
  // the table frees a few blocks instead of one allocation per entry.
  class Reserva {
   public:
    Reserva() = default;
    Reserva(const Reserva&) = delete;
    Reserva& operator=(const Reserva&) = delete;
    Reserva(Reserva&& otra) noexcept { tomar_de(otra); }
    Reserva& operator=(Reserva&& otra) noexcept {
      if (this != &otra) tomar_de(otra);
      return *this;
    }

    template <typename... Args>
    value_type* nueva(Args&&... args) {
      void* sitio = celda_libre();
      try {
        return ::new (sitio) value_type(std::forward<Args>(args)...);
      } catch (...) {
        devolver(sitio);
        throw;
      }
    }
    void borrar(value_type* par) noexcept {
      par->~value_type();
      devolver(par);
    }

   private:
    union Celda {
      Celda* siguiente;
      alignas(value_type) unsigned char datos[sizeof(value_type)];
    };
    static constexpr size_t kPrimerBloque = 8;
    static constexpr size_t kBloqueMaximo = 512;

    void* celda_libre() {
      if (libres_ != nullptr) {
        Celda* c = libres_;
        libres_ = c->siguiente;
        return c;
      }
      if (usadas_ == largo_del_ultimo_) {
        largo_del_ultimo_ = bloques_.empty() ? kPrimerBloque : std::min(largo_del_ultimo_ * 2, kBloqueMaximo);
        bloques_.emplace_back(new Celda[largo_del_ultimo_]);
        usadas_ = 0;
      }
      return &bloques_.back()[usadas_++];
    }
    void devolver(void* sitio) noexcept {
      Celda* c = static_cast<Celda*>(sitio);
      c->siguiente = libres_;
      libres_ = c;
    }
    void tomar_de(Reserva& otra) noexcept {
      bloques_ = std::move(otra.bloques_);
      otra.bloques_.clear();
      libres_ = std::exchange(otra.libres_, nullptr);
      usadas_ = std::exchange(otra.usadas_, 0);
      largo_del_ultimo_ = std::exchange(otra.largo_del_ultimo_, 0);
    }

    std::vector<std::unique_ptr<Celda[]>> bloques_;
    Celda* libres_ = nullptr;
    size_t usadas_ = 0;
    size_t largo_del_ultimo_ = 0;
  };

  template <bool Constante>
  class Iterador {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = MapaAbierto::value_type;
    using difference_type = std::ptrdiff_t;
    using reference = std::conditional_t<Constante, const value_type&, value_type&>;
    using pointer = std::conditional_t<Constante, const value_type*, value_type*>;

    Iterador() = default;
    Iterador(const Ranura* r, const Ranura* fin) : r_(r), fin_(fin) { saltar_libres(); }
    template <bool C = Constante, typename = std::enable_if_t<C>>
    Iterador(const Iterador<false>& otro) : r_(otro.r_), fin_(otro.fin_) {}

    reference operator*() const { return *r_->par; }
    pointer operator->() const { return r_->par; }
    Iterador& operator++() {
      ++r_;
      saltar_libres();
      return *this;
    }
    Iterador operator++(int) {
      Iterador antes = *this;
      ++*this;
      return antes;
    }
    friend bool operator==(const Iterador& a, const Iterador& b) { return a.r_ == b.r_; }

   private:
    friend class MapaAbierto;
    template <bool>
    friend class Iterador;
    void saltar_libres() {
      while (r_ != fin_ && r_->par == nullptr) ++r_;
    }
    const Ranura* r_ = nullptr;
    const Ranura* fin_ = nullptr;
  };

 public:
  using iterator = Iterador<false>;
  using const_iterator = Iterador<true>;

  MapaAbierto() = default;
  MapaAbierto(size_t, hasher h) : hash_(h) {}
  MapaAbierto(const MapaAbierto& otro) : hash_(otro.hash_) { copiar_de(otro); }
  MapaAbierto(MapaAbierto&& otro) noexcept
      : hash_(otro.hash_),
        reserva_(std::move(otro.reserva_)),
        ranuras_(std::move(otro.ranuras_)),
        cuantos_(std::exchange(otro.cuantos_, 0)) {
    otro.ranuras_.clear();
  }
  MapaAbierto& operator=(const MapaAbierto& otro) {
    if (this != &otro) {
      clear();
      hash_ = otro.hash_;
      copiar_de(otro);
    }
    return *this;
  }
  MapaAbierto& operator=(MapaAbierto&& otro) noexcept {
    if (this != &otro) {
      destruir_entradas();
      hash_ = otro.hash_;
      reserva_ = std::move(otro.reserva_);
      ranuras_ = std::move(otro.ranuras_);
      otro.ranuras_.clear();
      cuantos_ = std::exchange(otro.cuantos_, 0);
    }
    return *this;
  }
  // A store's table may be replaced by a fresh std table of the same kind (keys kept).
  MapaAbierto(MapaConClave<K, V>&& otra) : hash_(otra.hash_function()) {
    for (auto& [k, v] : otra) try_emplace(k, std::move(v));
  }
  ~MapaAbierto() { destruir_entradas(); }

  hasher hash_function() const { return hash_; }
  size_t size() const noexcept { return cuantos_; }
  bool empty() const noexcept { return cuantos_ == 0; }

  iterator begin() noexcept { return iterator(ranuras_.data(), ranuras_.data() + ranuras_.size()); }
  iterator end() noexcept { return iterator(ranuras_.data() + ranuras_.size(), ranuras_.data() + ranuras_.size()); }
  const_iterator begin() const noexcept {
    return const_iterator(ranuras_.data(), ranuras_.data() + ranuras_.size());
  }
  const_iterator end() const noexcept {
    return const_iterator(ranuras_.data() + ranuras_.size(), ranuras_.data() + ranuras_.size());
  }

  // Asks the cache for the slot line a key of hash `h` is first looked for in, so a caller
  // with many keys to look up can have the next one's line on its way while it works on this.
  void precargar(uint64_t h) const noexcept {
    if (!ranuras_.empty()) __builtin_prefetch(ranuras_.data() + (h & (ranuras_.size() - 1)));
  }

  // The hash a key has in this table, for a caller that looks the key up and then puts it in.
  template <typename Clave>
  uint64_t huella(const Clave& clave) const {
    return hash_(clave);
  }
  template <typename Clave>
  iterator find(const Clave& clave, uint64_t h) {
    return en(buscar(clave, h));
  }
  template <typename Clave>
  const_iterator find(const Clave& clave, uint64_t h) const {
    const size_t i = buscar(clave, h);
    return i == kNinguna ? end() : const_iterator(ranuras_.data() + i, ranuras_.data() + ranuras_.size());
  }
  template <typename Clave, typename Valor>
  std::pair<iterator, bool> insert_or_assign_con_huella(uint64_t h, Clave&& clave, Valor&& valor) {
    if (const size_t i = buscar(clave, h); i != kNinguna) {
      ranuras_[i].par->second = std::forward<Valor>(valor);
      return {en(i), false};
    }
    return {en(colocar(h, reserva_.nueva(std::forward<Clave>(clave), std::forward<Valor>(valor)))), true};
  }
  template <typename Clave, typename... Args>
  std::pair<iterator, bool> try_emplace_con_huella(uint64_t h, Clave&& clave, Args&&... args) {
    if (const size_t i = buscar(clave, h); i != kNinguna) return {en(i), false};
    return {en(colocar(h, reserva_.nueva(std::piecewise_construct, std::forward_as_tuple(std::forward<Clave>(clave)),
                                         std::forward_as_tuple(std::forward<Args>(args)...)))),
            true};
  }

  // Puts in a key the caller has just looked up and missed, under the hash that lookup made,
  // without looking it up again. REQUIRES: no entry's key equals `clave`.
  template <typename Clave, typename... Args>
  iterator emplace_ausente_con_huella(uint64_t h, Clave&& clave, Args&&... args) {
    return en(colocar(h, reserva_.nueva(std::piecewise_construct, std::forward_as_tuple(std::forward<Clave>(clave)),
                                        std::forward_as_tuple(std::forward<Args>(args)...))));
  }

  template <typename Clave>
  iterator find(const Clave& clave) {
    return en(buscar(clave, hash_(clave)));
  }
  template <typename Clave>
  const_iterator find(const Clave& clave) const {
    const size_t i = buscar(clave, hash_(clave));
    return i == kNinguna ? end() : const_iterator(ranuras_.data() + i, ranuras_.data() + ranuras_.size());
  }
  // The same for a key whose hash in this table the caller has made already.
  template <typename Clave>
  const_iterator find_con_huella(uint64_t h, const Clave& clave) const {
    const size_t i = buscar(clave, h);
    return i == kNinguna ? end() : const_iterator(ranuras_.data() + i, ranuras_.data() + ranuras_.size());
  }
  template <typename Clave>
  bool contains(const Clave& clave) const {
    return buscar(clave, hash_(clave)) != kNinguna;
  }
  template <typename Clave>
  size_t count(const Clave& clave) const {
    return contains(clave) ? 1 : 0;
  }
  template <typename Clave>
  V& at(const Clave& clave) {
    const size_t i = buscar(clave, hash_(clave));
    if (i == kNinguna) throw std::out_of_range("MapaAbierto::at");
    return ranuras_[i].par->second;
  }
  template <typename Clave>
  const V& at(const Clave& clave) const {
    const size_t i = buscar(clave, hash_(clave));
    if (i == kNinguna) throw std::out_of_range("MapaAbierto::at");
    return ranuras_[i].par->second;
  }

  template <typename Clave, typename... Args>
  std::pair<iterator, bool> try_emplace(Clave&& clave, Args&&... args) {
    const uint64_t h = hash_(clave);
    return try_emplace_con_huella(h, std::forward<Clave>(clave), std::forward<Args>(args)...);
  }
  template <typename Clave, typename Valor>
  std::pair<iterator, bool> emplace(Clave&& clave, Valor&& valor) {
    return try_emplace(std::forward<Clave>(clave), std::forward<Valor>(valor));
  }
  template <typename Clave, typename Valor>
  std::pair<iterator, bool> insert_or_assign(Clave&& clave, Valor&& valor) {
    const uint64_t h = hash_(clave);
    return insert_or_assign_con_huella(h, std::forward<Clave>(clave), std::forward<Valor>(valor));
  }
  V& operator[](const K& clave) { return try_emplace(clave).first->second; }
  V& operator[](K&& clave) { return try_emplace(std::move(clave)).first->second; }

  // The iterator of the slot the next entry moved back into, or end.
  iterator erase(const_iterator it) {
    const size_t i = static_cast<size_t>(it.r_ - ranuras_.data());
    quitar(i);
    return iterator(ranuras_.data() + i, ranuras_.data() + ranuras_.size());
  }
  iterator erase(iterator it) { return erase(const_iterator(it)); }
  // Drops the entry at `par`, whose key has hash `h` here; nothing when no slot holds it.
  void erase_entrada(const value_type* par, uint64_t h) {
    if (ranuras_.empty()) return;
    const size_t mascara = ranuras_.size() - 1;
    for (size_t i = h & mascara; ranuras_[i].par != nullptr; i = (i + 1) & mascara) {
      if (ranuras_[i].par == par) {
        quitar(i);
        return;
      }
    }
  }
  template <typename Clave>
  size_t erase(const Clave& clave) {
    const size_t i = buscar(clave, hash_(clave));
    if (i == kNinguna) return 0;
    quitar(i);
    return 1;
  }

  void reserve(size_t n) {
    size_t capacidad = 8;
    while (capacidad * 3 < n * 4) capacidad *= 2;
    if (capacidad > ranuras_.size()) rehacer(capacidad);
  }
  void clear() noexcept {
    liberar();
    cuantos_ = 0;
  }

  friend bool operator==(const MapaAbierto& a, const MapaAbierto& b) {
    if (a.size() != b.size()) return false;
    for (const auto& [k, v] : a) {
      const auto otro = b.find(k);
      if (otro == b.end() || !(otro->second == v)) return false;
    }
    return true;
  }

 private:
  static constexpr size_t kNinguna = static_cast<size_t>(-1);

  iterator en(size_t i) {
    if (i == kNinguna) return end();
    return iterator(ranuras_.data() + i, ranuras_.data() + ranuras_.size());
  }

  template <typename Clave>
  size_t buscar(const Clave& clave, uint64_t h) const {
    if (ranuras_.empty()) return kNinguna;
    const size_t mascara = ranuras_.size() - 1;
    for (size_t i = h & mascara;; i = (i + 1) & mascara) {
      const Ranura& r = ranuras_[i];
      if (r.par == nullptr) return kNinguna;
      if (r.huella == h && IgualTransparente{}(r.par->first, clave)) return i;
    }
  }

  // Puts a new entry in; the table grows first when three quarters of it would be taken.
  size_t colocar(uint64_t h, value_type* par) {
    if ((cuantos_ + 1) * 4 > ranuras_.size() * 3) rehacer(ranuras_.empty() ? 8 : ranuras_.size() * 2);
    const size_t mascara = ranuras_.size() - 1;
    size_t i = h & mascara;
    while (ranuras_[i].par != nullptr) i = (i + 1) & mascara;
    ranuras_[i] = {h, par};
    ++cuantos_;
    return i;
  }

  void rehacer(size_t capacidad) {
    std::vector<Ranura> viejas(capacidad);
    viejas.swap(ranuras_);
    const size_t mascara = capacidad - 1;
    for (const Ranura& r : viejas) {
      if (r.par == nullptr) continue;
      size_t i = r.huella & mascara;
      while (ranuras_[i].par != nullptr) i = (i + 1) & mascara;
      ranuras_[i] = r;
    }
  }

  // Frees slot i and moves back every later slot of the run that may stand there, so a
  // lookup still stops at the first free slot.
  void quitar(size_t i) {
    reserva_.borrar(ranuras_[i].par);
    ranuras_[i] = {};
    --cuantos_;
    const size_t mascara = ranuras_.size() - 1;
    for (size_t j = (i + 1) & mascara; ranuras_[j].par != nullptr; j = (j + 1) & mascara) {
      const size_t casa = ranuras_[j].huella & mascara;
      // Slot j may move to i when its home is not in the cyclic range (i, j].
      const bool se_queda = i <= j ? (i < casa && casa <= j) : (i < casa || casa <= j);
      if (se_queda) continue;
      ranuras_[i] = ranuras_[j];
      ranuras_[j] = {};
      i = j;
    }
  }

  void liberar() noexcept {
    for (Ranura& r : ranuras_) {
      if (r.par != nullptr) reserva_.borrar(r.par);
      r = {};
    }
  }

  // For a table whose blocks are about to go: the entries are ended, but neither handed to
  // the free list nor cleared from their slots, which would only be written to be dropped.
  void destruir_entradas() noexcept {
    if constexpr (!std::is_trivially_destructible_v<value_type>)
      for (const Ranura& r : ranuras_)
        if (r.par != nullptr) r.par->~value_type();
  }

  void copiar_de(const MapaAbierto& otro) {
    reserve(otro.size());
    for (const auto& [k, v] : otro) try_emplace(k, v);
  }

  hasher hash_{};
  Reserva reserva_;  // before the slots, so it outlives them
  std::vector<Ranura> ranuras_;
  size_t cuantos_ = 0;
};

template <typename K, typename V>
MapaAbierto<K, V> nuevo_mapa_abierto(ClavesDeHash claves) {
  return MapaAbierto<K, V>(0, HashConClave<K>{claves});
}

}  // namespace motor
