// Where a byte next stands in a text, for the rules that ask it of every line in turn.
//
// Thread rule: one walk's, never shared.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace motor {

// Where a byte next stands from the lines a walk asks in text order: the bytes from one line
// to the next such byte are read once for all the lines between, not once a line, and a text
// without the byte is read once in all. A line asked before the last search's start is read
// by itself.
class ByteEnLasLineas {
 public:
  ByteEnLasLineas(std::string_view texto, char byte) noexcept : texto_(texto), byte_(byte) {}
  // The offset of the first such byte in [inicio, fin), or fin. REQUIRES: fin <= the text's size.
  size_t en(size_t inicio, size_t fin) noexcept {
    if (inicio >= fin) return fin;
    if (buscado_ && inicio < buscado_desde_) return primero_en(inicio, fin);
    if (!buscado_ || inicio > hallado_en_) {
      buscado_ = true;
      buscado_desde_ = inicio;
      hallado_en_ = primero_en(inicio, texto_.size());
    }
    return std::min(hallado_en_, fin);
  }

 private:
  size_t primero_en(size_t inicio, size_t fin) const noexcept {
    const void* q = std::memchr(texto_.data() + inicio, byte_, fin - inicio);
    return q == nullptr ? fin : static_cast<size_t>(static_cast<const char*>(q) - texto_.data());
  }
  std::string_view texto_;
  char byte_;
  // After the first search: no such byte stands in [buscado_desde_, hallado_en_), and one
  // stands at hallado_en_ unless that is the text's end.
  bool buscado_ = false;
  size_t buscado_desde_ = 0;
  size_t hallado_en_ = 0;
};

}  // namespace motor
