// A yes-or-no test of a word's bytes alone that a walk over a text's lines asks again and
// again of the same few words (the words before a name, the first and last words of a line):
// the answers of the words asked last are kept in a small table by the word's first eight
// bytes and length, and a word met again is answered with no key made and no lookup. Each
// place holds the last word that fell in it.
//
// The words asked must be views into one text, which outlives the table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "motor/texto/primeros_ocho_bytes.h"

namespace motor::montaje {

class RespuestasPorPalabra {
 public:
  // `prueba(w)` for the word `w` of `texto`, from the table when `w` was asked a moment ago.
  template <typename Prueba>
  bool responder(std::string_view texto, std::string_view w, Prueba&& prueba) {
    const uint64_t marca = primeros_ocho_bytes(w, texto.data() + texto.size());
    Entrada& e = entradas_[static_cast<size_t>(((marca ^ w.size()) * 0x9E3779B97F4A7C15ULL) >> (64 - kBits))];
    if (e.datos != nullptr && e.marca == marca && e.largo == w.size() &&
        (w.size() <= sizeof marca || std::memcmp(e.datos, w.data(), w.size()) == 0))
      return e.si;
    const bool si = prueba(w);
    e = {w.data(), marca, w.size(), si};
    return si;
  }

 private:
  static constexpr int kBits = 8;
  struct Entrada {
    const char* datos = nullptr;  // none: a free place
    uint64_t marca = 0;           // the word's first eight bytes, zeros past its end
    size_t largo = 0;
    bool si = false;
  };
  std::array<Entrada, size_t{1} << kBits> entradas_{};
};

}  // namespace motor::montaje
