// A pass's memo of a yes-or-no answer that depends on a word's bytes alone: the words a
// rule asks about are few and asked again and again through a text, and a list or table
// lookup costs many times a look here. Each slot keeps the last word that fell in it, so a
// word is asked of the lists again only after another word took its slot. Lives in the
// pass that owns it, never longer.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace motor {

template <size_t kCeldas = 256>
class RespuestasPorPalabra {
 public:
  // Words longer than this are asked every time.
  static constexpr size_t kLargoMaximo = 32;

  // `preguntar(palabra)` answered once per word while it keeps its slot.
  template <typename Pregunta>
  bool de(std::string_view palabra, Pregunta&& preguntar) {
    const size_t n = palabra.size();
    if (n == 0 || n > kLargoMaximo) return preguntar(palabra);
    // The slot is chosen by the length and the first and last eight bytes, read whole.
    uint64_t a = 0, b = 0;
    if (n >= 8) {
      std::memcpy(&a, palabra.data(), 8);
      std::memcpy(&b, palabra.data() + n - 8, 8);
    } else {
      std::memcpy(&a, palabra.data(), n);
    }
    uint64_t h = (a * 0x9E3779B97F4A7C15ULL) ^ (b * 0xC2B2AE3D27D4EB4FULL) ^ n;
    h ^= h >> 32;
    h ^= h >> 16;
    Celda& celda = celdas_[h % kCeldas];
    if (celda.largo == n && std::memcmp(celda.bytes, palabra.data(), n) == 0) return celda.respuesta;
    celda.respuesta = preguntar(palabra);
    celda.largo = static_cast<uint8_t>(n);
    std::memcpy(celda.bytes, palabra.data(), n);
    return celda.respuesta;
  }

 private:
  // Only the lengths are set at first: the bytes of a cell are read only up to the length
  // written with them, and a short text asks too few words to pay for clearing the rest.
  struct Celda {
    uint8_t largo = 0;  // 0: no word yet
    bool respuesta = false;
    char bytes[kLargoMaximo];
  };
  std::array<Celda, kCeldas> celdas_;
};

}  // namespace motor
