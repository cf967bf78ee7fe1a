// The line feeds of a text, found once, so that a rule asking for the line around a word
// answers by a binary search instead of scanning back to the text's start or on to its end:
// a long line full of candidate words would otherwise cost the square of its length.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace motor {

class SaltosDeLinea {
 public:
  SaltosDeLinea() = default;
  explicit SaltosDeLinea(std::string_view texto) : SaltosDeLinea(texto, '\n') {}
  // The same index of another byte (a tab, for the cells of a pasted table); the queries
  // below then name that byte's places, and a "line" is the run between two of them.
  SaltosDeLinea(std::string_view texto, char byte);

  // The last line feed before `posicion` (what texto.substr(0, posicion).rfind('\n') finds).
  std::optional<size_t> salto_anterior(size_t posicion) const noexcept;
  // The first line feed at or after `posicion`, or the text's length when there is none.
  size_t salto_siguiente(size_t posicion) const noexcept;

  // The line that holds the byte at `posicion`: its first byte, and the byte past its last
  // one (its line feed, or the text's end). A line feed belongs to the line it ends.
  size_t inicio(size_t posicion) const noexcept;
  size_t fin(size_t posicion) const noexcept { return salto_siguiente(posicion); }

  size_t cuantos_saltos() const noexcept { return saltos_.size(); }
  // How many of the indexed bytes stand before `posicion`, and where the n-th one (from 0)
  // stands: together they count and find the cells of a line without walking it.
  size_t cuantos_antes(size_t posicion) const noexcept;
  size_t salto_numero(size_t n) const noexcept { return saltos_[n]; }

 private:
  std::vector<size_t> saltos_;
  size_t largo_ = 0;
};

}  // namespace motor
