// Phrase walks over stretches of digits. A walk (motor/reglas/frases/ventanas_de_frases.h)
// reads the 60 characters before a position as tokens of a-z and 0-9; only ASCII letters,
// bytes from 0x80 and '#' (read as "number") give it anything but digits. Where the bytes
// before a position hold none of them, every token the walk can try is digits alone, and a
// table with no phrase whose last word opens with a digit (its first-byte filter, which the
// walk itself asks of every run, says so) matches nothing there. A long list of numbers
// asks a walk at each of its words; these two tests let the rules skip those walks and
// keep their answers.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "motor/texto/huellas.h"

namespace motor {

// Whether no phrase of the table ends in a word opening with an ASCII digit.
inline bool ninguna_frase_acaba_en_cifra(const TablaDeFrases& t) noexcept {
  static_assert('0' / 64 == '9' / 64);
  return ((t.iniciales['0' / 64] >> ('0' % 64)) & 0x3FFu) == 0;
}
inline bool ninguna_frase_acaba_en_cifra(std::span<const TablaDeFrases* const> tablas) noexcept {
  for (const TablaDeFrases* t : tablas)
    if (!ninguna_frase_acaba_en_cifra(*t)) return false;
  return true;
}

// Whether the bytes a walk reads before a position give it digit tokens alone. The answer
// comes from a stretch of the text read once, front to back, as the positions asked go
// forward; a position behind that stretch is read on its own, which is dearer but no less
// exact.
class CifrasAntes {
 public:
  // Wider than the walk's 60 characters, which over ASCII bytes are 60 bytes.
  static constexpr size_t kVentana = 64;

  explicit CifrasAntes(std::string_view texto) noexcept : texto_(texto) {}

  bool solo_cifras_antes(size_t posicion) noexcept {
    const size_t desde = posicion > kVentana ? posicion - kVentana : 0;
    if (posicion > mirado_) {
      if (desde > mirado_) {
        // The bytes skipped are never known: the stretch starts again.
        continuo_ = mirado_ = desde;
        ultima_ = 0;
      }
      for (size_t p = mirado_; p < posicion; ++p)
        if (da_letras(texto_[p])) ultima_ = p + 1;
      mirado_ = posicion;
    }
    if (desde >= continuo_ && ultima_ <= desde) return true;
    if (ultima_ > desde && ultima_ <= posicion) return false;
    for (size_t p = desde; p < posicion; ++p)
      if (da_letras(texto_[p])) return false;
    return true;
  }

 private:
  static bool da_letras(char c) noexcept {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x80 || b == '#' || ((b | 0x20u) >= 'a' && (b | 0x20u) <= 'z');
  }

  std::string_view texto_;
  size_t continuo_ = 0;  // the stretch [continuo_, mirado_) is read
  size_t mirado_ = 0;
  size_t ultima_ = 0;  // one past the stretch's last byte that gives letters; 0 for none
};

}  // namespace motor
