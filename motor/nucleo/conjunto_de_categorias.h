// A set of category codes, one bit per code. Codes are bytes, so 256 bits cover them all,
// including the unused codes 244-255, and no test on a code can read out of bounds.
#pragma once

#include <array>
#include <cstdint>

namespace motor {

class ConjuntoDeCategorias {
 public:
  bool contiene(uint8_t c) const noexcept { return (bits_[c >> 6] >> (c & 63)) & 1U; }
  void poner(uint8_t c) noexcept { bits_[c >> 6] |= uint64_t{1} << (c & 63); }
  void quitar(uint8_t c) noexcept { bits_[c >> 6] &= ~(uint64_t{1} << (c & 63)); }
  void vaciar() noexcept { bits_ = {}; }
  bool vacio() const noexcept { return bits_ == std::array<uint64_t, 4>{}; }
  bool operator==(const ConjuntoDeCategorias&) const = default;

 private:
  std::array<uint64_t, 4> bits_{};
};

}  // namespace motor
