// Word lists and joined phrases on the stack, shared by the word classifier and its
// short-text stages. Internal to these two files.
#pragma once

#include <cstddef>
#include <cstring>
#include <span>
#include <string>
#include <string_view>

#include "motor/texto/velo.h"

namespace motor::clasificacion {

// The words of a normalised key (single spaces between words); a key of more words than
// fit is refused, which no text of the short path can reach (48 bytes make 24 words).
struct Palabras {
  static constexpr size_t kMaximo = 32;
  std::string_view p[kMaximo];
  size_t n = 0;
  bool cabe = true;

  std::span<const std::string_view> vista() const noexcept { return {p, n}; }
  std::span<const std::string_view> desde(size_t i, size_t cuantas) const noexcept { return {p + i, cuantas}; }
};

inline Palabras palabras_de(std::string_view clave) noexcept {
  Palabras r;
  for (size_t desde = 0; desde < clave.size();) {
    size_t espacio = clave.find(' ', desde);
    if (espacio == std::string_view::npos) espacio = clave.size();
    if (espacio > desde) {
      if (r.n == Palabras::kMaximo) {
        r.cabe = false;
        return r;
      }
      r.p[r.n++] = clave.substr(desde, espacio - desde);
    }
    desde = espacio + 1;
  }
  return r;
}

// Words joined by single spaces, in place up to 256 bytes.
class Unidas {
 public:
  explicit Unidas(std::span<const std::string_view> palabras) {
    size_t largo = 0;
    for (const std::string_view w : palabras) largo += w.size() + 1;
    char* destino = buffer_;
    if (largo > sizeof buffer_) {
      largas_.resize(largo);
      destino = largas_.data();
    }
    size_t n = 0;
    for (const std::string_view w : palabras) {
      if (n > 0) destino[n++] = ' ';
      std::memcpy(destino + n, w.data(), w.size());
      n += w.size();
    }
    vista_ = std::string_view(destino, n);
  }
  Unidas(const Unidas&) = delete;
  Unidas& operator=(const Unidas&) = delete;

  std::string_view vista() const noexcept { return vista_; }

 private:
  char buffer_[256];
  std::string largas_;
  std::string_view vista_;
};

inline bool en_lista(const ListaVelada& lista, std::string_view w) noexcept { return es_entrada_de_lista(lista, w); }

inline bool alguna_en_lista(const ListaVelada& lista, std::span<const std::string_view> palabras) noexcept {
  for (const std::string_view w : palabras)
    if (en_lista(lista, w)) return true;
  return false;
}

}  // namespace motor::clasificacion
