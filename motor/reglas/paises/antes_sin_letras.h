// Whether the bytes right before a word hold no letter at all, for a walk that asks its
// phrase questions before the numbers of a run of digit groups: a phrase's last word opens
// with a letter in nearly every table, so in a stretch of digits, spaces and punctuation no
// phrase stands, and the question needs no window read. The 64 bytes before the word hold
// both windows of the phrase questions (the 48 characters of the search anywhere, the 60
// and the one before them of the phrase walk) when they are ASCII without carriage returns.
//
// Thread rule: one walk's own object; no shared state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "motor/nucleo/tramo.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/huellas.h"

namespace motor {

// Whether no phrase of the table ends in a word that opens with an ASCII byte other than a
// letter (a digit above all): only then can a window without letters hold none of its
// phrases. A table with an empty last word has every first byte, and is never such a table.
inline bool ultimas_palabras_con_letra(const TablaDeFrases& tabla) noexcept {
  for (unsigned b = 0; b < 0x80; ++b) {
    const bool letra = (b | 0x20u) >= 'a' && (b | 0x20u) <= 'z';
    if (!letra && ((tabla.iniciales[b >> 6] >> (b & 63)) & 1u) != 0) return false;
  }
  return true;
}

// The answer for the words of a walk, read off their shapes alone: an ASCII letter stands
// only inside a word, and a byte past ASCII inside a word or in a gap the word before marks;
// a text with a carriage return anywhere is answered no throughout. Asked of the words of a
// run of digit groups, a few words apart at most, each shape is read once; asked of a word
// further on, the shapes are read back from it to the first with a letter, or over its 64
// bytes. A false answer is always safe: it only sends the question to the window.
class AntesSinLetras {
 public:
  static constexpr size_t kBytes = 64;

  // `formas` are the shapes of `palabras`; without them every answer is false.
  AntesSinLetras(std::string_view texto, std::span<const TramoDePalabra> palabras,
                 std::span<const FormaDePalabra> formas) noexcept
      : palabras_(palabras),
        formas_(formas.data()),
        util_(formas.size() == palabras.size() && !palabras.empty() && texto.find('\r') == std::string_view::npos) {
    // The bytes before the first word are no word's: they are read here, once.
    for (size_t q = 0; util_ && q < palabras[0].inicio && principio_limpio_; ++q)
      principio_limpio_ = static_cast<unsigned char>(texto[q]) < 0x80;
  }

  // Whether any answer may be yes: the shapes are those of the words, and the text holds
  // no carriage return.
  bool util() const noexcept { return util_; }

  // Whether the 64 bytes before word i (all of them when fewer) hold no ASCII letter, no
  // byte past ASCII and no carriage return.
  bool antes_de(size_t i) noexcept {
    if (!util_ || i >= palabras_.size()) return false;
    const size_t posicion = palabras_[i].inicio;
    if (ultima_ != kNinguna && ultima_ + 1 == i) {
      // The word before and its gap are all the walk has not read since it last asked.
      if (sucia(i - 1)) limpio_desde_ = posicion;
    } else if (ultima_ != kNinguna && ultima_ < i && i - ultima_ <= kSaltoHaciaDelante) {
      // So are the words since the one last asked, and their gaps.
      for (size_t k = ultima_; k < i; ++k)
        if (sucia(k)) limpio_desde_ = palabras_[k + 1].inicio;
    } else if (ultima_ != i) {
      limpio_desde_ = hacia_atras(i);
    }
    ultima_ = i;
    return limpio_desde_ == 0 || posicion - limpio_desde_ >= kBytes;
  }

  // `antes_de`, asked only after four words without a letter or a byte past ASCII, as a run
  // of digit groups has them: after any other word the answer is no at once, its shapes
  // being all that is read. A walk that asks this among many rules of its own takes the
  // record's walk out of line (`kEnLinea` false), so that it stays as small as the compiler
  // inlines it whole.
  template <bool kEnLinea = true>
  bool tras_cuatro_sin_letras(size_t i) noexcept {
    constexpr uint16_t kConLetras = kRasgoLetra | kRasgoNoAscii;
    if (!util_ || i < 4 ||
        ((formas_[i - 1].rasgos | formas_[i - 2].rasgos | formas_[i - 3].rasgos | formas_[i - 4].rasgos) & kConLetras) !=
            0)
      return false;
    if constexpr (kEnLinea) return antes_de(i);
    else return antes_de_fuera_de_linea(i);
  }

 private:
  [[gnu::noinline]] bool antes_de_fuera_de_linea(size_t i) noexcept { return antes_de(i); }

  static constexpr size_t kNinguna = SIZE_MAX;
  // How many words on from the last one asked the shapes are read forward: further on, the
  // walk back from the word stops at the first one with a letter, which in running text
  // stands right before it.
  static constexpr size_t kSaltoHaciaDelante = 4;

  // Whether word k or the gap after it may hold a letter, a byte past ASCII or (in a text
  // without any) a carriage return.
  bool sucia(size_t k) const noexcept {
    return (formas_[k].rasgos & (kRasgoLetra | kRasgoNoAscii | kRasgoHuecoNoAscii)) != 0;
  }

  // Where the bytes with no letter before word i begin, read back over the shapes of the
  // words in the 64 bytes before it: at the word after the last one that may hold one, at
  // those 64 bytes' first, or at the text's start (0) when nothing before it holds one.
  size_t hacia_atras(size_t i) const noexcept {
    const size_t posicion = palabras_[i].inicio;
    const size_t tope = posicion >= kBytes ? posicion - kBytes : 0;
    for (size_t k = i; k > 0; --k) {
      if (sucia(k - 1)) return palabras_[k].inicio;
      if (palabras_[k - 1].inicio <= tope) return tope;
    }
    return principio_limpio_ ? 0 : palabras_[0].inicio;
  }

  std::span<const TramoDePalabra> palabras_;
  const FormaDePalabra* formas_;
  bool util_;                     // shapes for every word, and no carriage return in the text
  bool principio_limpio_ = true;  // the bytes before the first word all ASCII
  // The last word asked, and where its bytes with no letter begin.
  size_t ultima_ = kNinguna;
  size_t limpio_desde_ = 0;
};

}  // namespace motor
