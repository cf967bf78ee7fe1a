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

#include "motor/texto/primeros_ocho_bytes.h"

namespace motor {

template <size_t kCeldas = 256>
class RespuestasPorPalabra {
 public:
  // Words longer than this are asked every time.
  static constexpr size_t kLargoMaximo = 32;

  // `preguntar(palabra)` answered once per word while it keeps its slot. A caller that hands
  // the end of the text the word lies in has a short word read at once where eight bytes fit
  // before that end.
  template <typename Pregunta>
  bool de(std::string_view palabra, Pregunta&& preguntar, const char* fin_del_texto = nullptr) {
    const size_t n = palabra.size();
    if (n == 0 || n > kLargoMaximo) return preguntar(palabra);
    // The slot is chosen by the length and the first and last eight bytes, read whole; a
    // shorter word's bytes are read at once when the text's end allows, else gathered one by
    // one, which costs less than a copy of a length known only here.
    uint64_t a = 0, b = 0;
    if (n >= 8) {
      std::memcpy(&a, palabra.data(), 8);
      std::memcpy(&b, palabra.data() + n - 8, 8);
    } else {
      a = primeros_ocho_bytes(palabra, fin_del_texto);
    }
    uint64_t h = (a * 0x9E3779B97F4A7C15ULL) ^ (b * 0xC2B2AE3D27D4EB4FULL) ^ n;
    h ^= h >> 32;
    h ^= h >> 16;
    Celda& celda = celdas_[h % kCeldas];
    // Up to sixteen bytes, the first and last eight are the whole word: they alone are
    // compared and kept, and only a longer word's bytes are.
    if (celda.largo == n && celda.primeros == a && celda.ultimos == b &&
        (n <= kLargoEnLasMitades || std::memcmp(celda.bytes, palabra.data(), n) == 0))
      return celda.respuesta;
    celda.respuesta = preguntar(palabra);
    celda.largo = static_cast<uint8_t>(n);
    celda.primeros = a;
    celda.ultimos = b;
    if (n > kLargoEnLasMitades) std::memcpy(celda.bytes, palabra.data(), n);
    return celda.respuesta;
  }

 private:
  // Only the lengths are set at first: the bytes of a cell are read only up to the length
  // written with them, and a short text asks too few words to pay for clearing the rest.
  static constexpr size_t kLargoEnLasMitades = 16;
  struct Celda {
    uint8_t largo = 0;  // 0: no word yet
    bool respuesta = false;
    uint64_t primeros, ultimos;  // the word's first and last eight bytes, as the slot read them
    char bytes[kLargoMaximo];    // a word of more than sixteen bytes
  };
  std::array<Celda, kCeldas> celdas_;
};

}  // namespace motor
