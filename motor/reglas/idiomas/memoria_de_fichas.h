// A memo of what a pass reads off each distinct word's bytes alone, for the passes that ask
// the same gates of every word of a text: a text repeats most of its words, so each is read
// once per walk and later looked up by its bytes.
//
// Thread rule: a memo belongs to one walk; it is no shared state.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>
#include <vector>

#include "motor/texto/numeracion_de_palabras.h"

namespace motor {

// The facts of each distinct token of one walk, kept by the token's bytes in an open table.
// A probe stops after a few slots and a full table takes no more tokens: a token it cannot
// place is read again, so a text of many distinct or colliding tokens costs at most a
// fixed amount more per token, never a longer search.
template <typename Hechos>
class MemoriaDeFichas {
 public:
  MemoriaDeFichas() : MemoriaDeFichas(size_t{0}) {}
  // For a walk over `fichas` tokens: a long text starts with more slots, but no more than a
  // text of few distinct words, however long, fills without growing much.
  explicit MemoriaDeFichas(size_t fichas)
      : ranuras_(std::bit_ceil(std::clamp(fichas / 16, kInicial, kInicialMaximo))), mascara_(ranuras_.size() - 1) {}

  template <typename Leer>
  Hechos buscar(std::string_view ficha, Leer&& leer) {
    if (ficha.size() > UINT32_MAX) return leer(ficha);
    const Bytes bytes = bytes_de(ficha);
    for (size_t k = 0, r = lugar(bytes, ficha.size()); k < kSondeos; ++k, r = (r + 1) & mascara_) {
      Ranura& ranura = ranuras_[r];
      if (ranura.datos == nullptr) {
        ranura = Ranura{ficha.data(), static_cast<uint32_t>(ficha.size()), bytes, leer(ficha)};
        const Hechos hechos = ranura.hechos;
        if (2 * ++ocupadas_ > ranuras_.size() && ranuras_.size() < kMaximo) crecer();
        return hechos;
      }
      // Up to 16 bytes the two words read hold every byte of the token: they are the token.
      if (ranura.bytes.a == bytes.a && ranura.bytes.b == bytes.b && ranura.largo == ficha.size() &&
          (ficha.size() <= 16 || std::memcmp(ranura.datos, ficha.data(), ficha.size()) == 0))
        return ranura.hechos;
    }
    return leer(ficha);
  }

 private:
  static constexpr size_t kInicial = 64, kInicialMaximo = 1024, kMaximo = size_t{1} << 14;
  static constexpr size_t kSondeos = 8;
  // The token's bytes as at most two overlapping words of eight, of four, or its first,
  // middle and last byte: every byte of a token of up to 16 bytes is in them, and a longer
  // token is told apart by its ends and its length before its bytes are compared.
  struct Bytes {
    uint64_t a = 0, b = 0;
  };
  struct Ranura {
    const char* datos = nullptr;  // none: a free slot
    uint32_t largo = 0;
    Bytes bytes;
    Hechos hechos{};
  };
  static Bytes bytes_de(std::string_view w) noexcept {
    const size_t n = w.size();
    const auto* p = reinterpret_cast<const unsigned char*>(w.data());
    Bytes r;
    if (n >= 8) {
      std::memcpy(&r.a, p, 8);
      std::memcpy(&r.b, p + n - 8, 8);
    } else if (n >= 4) {
      uint32_t x, y;
      std::memcpy(&x, p, 4);
      std::memcpy(&y, p + n - 4, 4);
      r.a = x;
      r.b = y;
    } else if (n > 0) {
      r.a = uint64_t{p[0]} | uint64_t{p[n / 2]} << 8 | uint64_t{p[n - 1]} << 16;
    }
    return r;
  }
  // A product's high bits depend on every bit of the word multiplied: the slot is read from
  // them, so the two products and their sum need no further mixing.
  size_t lugar(const Bytes& bytes, size_t n) const noexcept {
    const uint64_t h = (bytes.a ^ 0x9e3779b97f4a7c15ULL) * 0xbf58476d1ce4e5b9ULL +
                       (bytes.b + n) * 0x94d049bb133111ebULL;
    return static_cast<size_t>(h >> 40) & mascara_;
  }
  // Twice the slots, the tokens placed again; one that finds no slot within its probes is
  // dropped, and read again when it comes back. A table of a thousand slots is on a text of
  // many distinct words: it grows fourfold, to fill in fewer steps, each placing again all
  // it held (1024, 4096, then kMaximo).
  void crecer() {
    std::vector<Ranura> antes(ranuras_.size() << (ranuras_.size() >= kInicialMaximo ? 2 : 1));
    antes.swap(ranuras_);
    mascara_ = ranuras_.size() - 1;
    ocupadas_ = 0;
    for (const Ranura& vieja : antes) {
      if (vieja.datos == nullptr) continue;
      for (size_t k = 0, r = lugar(vieja.bytes, vieja.largo); k < kSondeos; ++k, r = (r + 1) & mascara_)
        if (ranuras_[r].datos == nullptr) {
          ranuras_[r] = vieja;
          ++ocupadas_;
          break;
        }
    }
  }
  std::vector<Ranura> ranuras_;
  size_t mascara_ = 0;
  size_t ocupadas_ = 0;
};

// The same memo for a walk over the word list a numbering was made of: each word's facts are
// kept by its spelling's number, so a word already read costs one read of an array instead
// of a probe by its bytes.
template <typename Hechos>
class MemoriaDeFichasNumeradas {
 public:
  explicit MemoriaDeFichasNumeradas(const NumeracionDePalabras& numeracion)
      : numeros_(numeracion.numeros), guardados_(numeracion.distintas) {}

  // The facts of word `palabra` of the numbered list, whose bytes are `ficha`.
  template <typename Leer>
  Hechos buscar(size_t palabra, std::string_view ficha, Leer&& leer) {
    Guardado& g = guardados_[numeros_[palabra]];
    if (!g.conocido) {
      g.hechos = leer(ficha);
      g.conocido = true;
    }
    return g.hechos;
  }
  // The first word from `desde` on whose facts are not known to be empty (Hechos{}), or the
  // list's size: a walk that leaves a word at once on empty facts passes over the words
  // already read so in one tight loop, without cutting them. A walk for which other facts
  // leave the word at once names them as `vacios`.
  size_t siguiente_por_leer(size_t desde, const Hechos& vacios = Hechos{}) const noexcept {
    const size_t cuantas = numeros_.size();
    while (desde < cuantas) {
      const Guardado& g = guardados_[numeros_[desde]];
      if (!g.conocido || !(g.hechos == vacios)) break;
      ++desde;
    }
    return desde;
  }

 private:
  struct Guardado {
    Hechos hechos{};
    bool conocido = false;
  };
  std::span<const uint32_t> numeros_;
  std::vector<Guardado> guardados_;
};

}  // namespace motor
