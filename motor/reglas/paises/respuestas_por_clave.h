// The answers a walk keeps by a short word: the keywords and filler words before the numbers
// of a text are few, asked about again and again, and the answer about one is its own.
//
// Thread rule: one walk's own object; no shared state.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace motor {

// A word of up to sixteen bytes, none of them zero, is held as its two halves read as two
// numbers, zeros after the word: they tell the word and its length, and a slot never
// written, all zeros, holds none. The slot is chosen by the two numbers; a word that falls
// where another is kept takes its place.
class RespuestasPorClave {
 public:
  static constexpr size_t kLargoMaximo = 16;

  // The answer about the word held as `a` and `b`, from `preguntar()` when none is kept.
  template <typename Preguntar>
  bool de(uint64_t a, uint64_t b, Preguntar&& preguntar) {
    // The top bits of the products, where every bit of the word has reached.
    const uint64_t h = (a * 0x9E3779B97F4A7C15ULL) ^ (b * 0xC2B2AE3D27D4EB4FULL);
    Celda& c = celdas_[h >> (64 - kBitsDeCelda)];
    if (c.a != a || c.b != b) c = {a, b, preguntar()};
    return c.respuesta;
  }

  // The two numbers of the sixteen bytes from `dieciseis`, read little-endian: the word's own
  // when they hold the word and zeros after it.
  static void en_dos(const char* dieciseis, uint64_t& a, uint64_t& b) noexcept {
    std::memcpy(&a, dieciseis, 8);
    std::memcpy(&b, dieciseis + 8, 8);
  }

 private:
  static constexpr unsigned kBitsDeCelda = 7;
  static constexpr size_t kCeldas = size_t{1} << kBitsDeCelda;
  struct Celda {
    uint64_t a = 0, b = 0;
    bool respuesta = false;
  };
  std::array<Celda, kCeldas> celdas_{};
};

}  // namespace motor
