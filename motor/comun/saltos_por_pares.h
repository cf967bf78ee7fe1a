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
      : corto_(corto),
        paso_(kCeldas, static_cast<uint8_t>(std::min<size_t>(corto, 255))),
        salto_(paso_) {}

  // Adds a string of at least `corto` bytes; only its first `corto` bytes count. The string
  // added last stays readable until this one is added.
  void anadir(std::string_view cadena) {
    const auto* b = reinterpret_cast<const unsigned char*>(cadena.data());
    const size_t c = celda(b[corto_ - 2], b[corto_ - 1]);
    salto_[c] = 0;
    // A pair shortens its cell to the least step any string gives it, whatever the order, so
    // the pairs this string shares, at the same places, with the one added before have done
    // their part already: strings given in a row often open alike ("Talleres Gil 10, ...").
    size_t j = 1;
    if (anterior_ != nullptr)
      while (j < corto_ && b[j - 1] == anterior_[j - 1] && b[j] == anterior_[j]) ++j;
    anterior_ = b;
    for (; j + 1 < corto_; ++j)
      acortar(celda(b[j - 1], b[j]), static_cast<uint8_t>(std::min<size_t>(corto_ - 1 - j, 255)));
    if (!primero_visto_[b[0]]) {
      primero_visto_[b[0]] = true;
      const auto desde_el_primero = static_cast<uint8_t>(std::min<size_t>(corto_ - 1, 255));
      for (unsigned a = 0; a < 256; ++a) acortar(celda(static_cast<unsigned char>(a), b[0]), desde_el_primero);
    }
  }

  // Calls en_ventana(p) at every p, in order, where one of the strings may begin.
  template <class EnVentana>
  void recorrer(std::string_view texto, EnVentana&& en_ventana) const {
    // Held in locals, so that no store of the caller's in en_ventana makes them read again.
    if (texto.size() < corto_) return;
    // A window at p ends with the pair at fin[p], fin[p + 1].
    const auto* fin = reinterpret_cast<const unsigned char*>(texto.data()) + corto_ - 2;
    const size_t ultima = texto.size() - corto_;
    const uint8_t* paso = paso_.data();
    const uint8_t* salto = salto_.data();
    for (size_t p = 0; p <= ultima;) {
      const size_t c = celda(fin[p], fin[p + 1]);
      if (const uint8_t s = salto[c]; s != 0) {
        p += s;
        continue;
      }
      en_ventana(p);
      p += paso[c];
    }
  }

 private:
  static constexpr size_t kCeldas = size_t{1} << 13;
  static size_t celda(unsigned char a, unsigned char b) { return ((size_t{a} << 5) ^ b) & (kCeldas - 1); }
  // Every step is at least one, so a zero step can mark the cells that end some string's
  // first bytes.
  void acortar(size_t c, uint8_t hasta) {
    paso_[c] = std::min(paso_[c], hasta);
    if (salto_[c] != 0) salto_[c] = paso_[c];
  }

  size_t corto_;
  std::vector<uint8_t> paso_;
  // The step of each cell, or 0 for a cell whose pair ends some string's first `corto`
  // bytes: the walk reads one table a window.
  std::vector<uint8_t> salto_;
  std::array<bool, 256> primero_visto_{};
  const unsigned char* anterior_ = nullptr;  // the first `corto` bytes of the string added last
};

}  // namespace motor
