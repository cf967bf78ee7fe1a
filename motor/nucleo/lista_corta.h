// The list of markers a store's key leads to. Nearly every such list holds one marker for
// life (a person's first or last word, an organisation's longest prefix), so the first one is
// kept in place and only a second one makes a vector: most keys cost no allocation of their
// own. The elements stay contiguous and in the order they came, as in a vector.
#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace motor {

template <typename T>
class ListaCorta {
 public:
  using value_type = T;
  using iterator = T*;
  using const_iterator = const T*;

  ListaCorta() = default;

  template <typename... Args>
  T& emplace_back(Args&&... args) {
    if (en_linea_) {
      if (cuantos_ == 0) {
        primero_ = T(std::forward<Args>(args)...);
        cuantos_ = 1;
        return primero_;
      }
      todos_.reserve(2);
      todos_.push_back(std::move(primero_));
      primero_ = T();
      en_linea_ = false;
    }
    T& r = todos_.emplace_back(std::forward<Args>(args)...);
    cuantos_ = todos_.size();
    return r;
  }
  void push_back(const T& x) { emplace_back(x); }
  void push_back(T&& x) { emplace_back(std::move(x)); }

  // Drops every element for which `quitar` holds, keeping the order of the others.
  template <typename Prueba>
  size_t quitar_si(Prueba quitar) {
    if (en_linea_) {
      if (cuantos_ == 1 && quitar(std::as_const(primero_))) {
        primero_ = T();
        cuantos_ = 0;
        return 1;
      }
      return 0;
    }
    const size_t n = std::erase_if(todos_, [&](const T& x) { return quitar(x); });
    cuantos_ = todos_.size();
    return n;
  }
  template <typename U>
  size_t quitar(const U& valor) {
    return quitar_si([&](const T& x) { return x == valor; });
  }

  size_t size() const noexcept { return cuantos_; }
  bool empty() const noexcept { return cuantos_ == 0; }
  T* begin() noexcept { return en_linea_ ? &primero_ : todos_.data(); }
  T* end() noexcept { return begin() + cuantos_; }
  const T* begin() const noexcept { return en_linea_ ? &primero_ : todos_.data(); }
  const T* end() const noexcept { return begin() + cuantos_; }
  const T& operator[](size_t i) const noexcept { return begin()[i]; }
  const T& front() const noexcept { return *begin(); }

  friend bool operator==(const ListaCorta& a, const ListaCorta& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
  }
  friend bool operator==(const ListaCorta& a, const std::vector<T>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
  }

 private:
  T primero_{};
  std::vector<T> todos_;
  size_t cuantos_ = 0;
  bool en_linea_ = true;
};

}  // namespace motor
