// The step table of a search over a set of strings that are all `corto` bytes long at least
// (corto >= 3), read at a window's last two bytes, as in Wu and Manber's search over a set.
// A string can begin at a window only when those two bytes end some string's first `corto`
// bytes, and the next beginning lies at least as far on as the nearest place the pair holds
// among those first bytes, or the last byte as a string's first one, or past the window.
// Pairs share the cells of a small table: a shared cell only steps less far and asks more
// windows, never fewer.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace motor {

class SaltosPorPares {
 public:
  explicit SaltosPorPares(size_t corto)
      : corto_(corto), paso_(kCeldas, static_cast<uint8_t>(std::min<size_t>(corto, 255))), al_final_(kCeldas / 64, 0) {}

  // Adds a string of at least `corto` bytes; only its first `corto` bytes count.
  void anadir(std::string_view cadena) {
    const auto* b = reinterpret_cast<const unsigned char*>(cadena.data());
    const size_t c = celda(b[corto_ - 2], b[corto_ - 1]);
    al_final_[c / 64] |= uint64_t{1} << (c % 64);
    for (size_t j = 1; j + 1 < corto_; ++j) {
      uint8_t& sitio = paso_[celda(b[j - 1], b[j])];
      sitio = std::min(sitio, static_cast<uint8_t>(std::min<size_t>(corto_ - 1 - j, 255)));
    }
    if (!primero_visto_[b[0]]) {
      primero_visto_[b[0]] = true;
      const auto desde_el_primero = static_cast<uint8_t>(std::min<size_t>(corto_ - 1, 255));
      for (unsigned a = 0; a < 256; ++a) {
        uint8_t& sitio = paso_[celda(static_cast<unsigned char>(a), b[0])];
        sitio = std::min(sitio, desde_el_primero);
      }
    }
  }

  // Calls en_ventana(p) at every p, in order, where one of the strings may begin.
  template <class EnVentana>
  void recorrer(std::string_view texto, EnVentana&& en_ventana) const {
    // Held in locals, so that no store of the caller's in en_ventana makes them read again.
    const auto* t = reinterpret_cast<const unsigned char*>(texto.data());
    const size_t corto = corto_;
    const uint8_t* paso = paso_.data();
    const uint64_t* al_final = al_final_.data();
    for (size_t p = 0; p + corto <= texto.size();) {
      const size_t c = celda(t[p + corto - 2], t[p + corto - 1]);
      if (((al_final[c / 64] >> (c % 64)) & 1) != 0) en_ventana(p);
      p += paso[c];
    }
  }

 private:
  static constexpr size_t kCeldas = size_t{1} << 13;
  static size_t celda(unsigned char a, unsigned char b) { return ((size_t{a} << 5) ^ b) & (kCeldas - 1); }

  size_t corto_;
  std::vector<uint8_t> paso_;
  std::vector<uint64_t> al_final_;
  std::array<bool, 256> primero_visto_{};
};

}  // namespace motor
