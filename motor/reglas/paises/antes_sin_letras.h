// Whether the bytes right before a word hold no letter at all, for a walk that asks its
// phrase questions before the numbers of a run of digit groups: a phrase's last word opens
// with a letter in nearly every table, so in a stretch of digits, spaces and punctuation no
// phrase stands, and the question needs no window read. The 64 bytes before the word hold
// both windows of the phrase questions (the 48 characters of the search anywhere, the 60
// and the one before them of the phrase walk) when they are ASCII without carriage returns.
// A walk that names its tables (`AntesSinLetrasCon<true>`) lets the short words between its
// groups ("et", "y") count as words without letters too, where no word the phrase walks read
// in them could end a phrase of those tables.
//
// Thread rule: one walk's own object; no shared state.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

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
template <bool kCortas>
class AntesSinLetrasCon {
 public:
  static constexpr size_t kBytes = 64;

  // `formas` are the shapes of `palabras`; without them every answer is false.
  AntesSinLetrasCon(std::string_view texto, std::span<const TramoDePalabra> palabras,
                    std::span<const FormaDePalabra> formas) noexcept
      : palabras_(palabras),
        formas_(formas.data()),
        bytes_(texto.data()),
        util_(formas.size() == palabras.size() && !palabras.empty() && texto.find('\r') == std::string_view::npos) {
    // The bytes before the first word are no word's: they are read here, once.
    for (size_t q = 0; util_ && q < palabras[0].inicio && principio_limpio_; ++q)
      principio_limpio_ = static_cast<unsigned char>(texto[q]) < 0x80;
  }

  // Whether any answer may be yes: the shapes are those of the words, and the text holds
  // no carriage return.
  bool util() const noexcept { return util_; }

  // Lets a word of ASCII letters and digits alone, of kLargoDeLasCortas bytes at most, count
  // as a word without letters where neither it nor any tail of it (a window's start may cut
  // it) passes the first-byte and length tests of a last word of any of `tablas`: the phrase
  // walks and the search anywhere read the word, lowered, as one word of their own, so none
  // of those tables' phrases ends in it. Until a table is admitted no such word counts so.
  // Only before the first question.
  void admitir_cortas_sin_ultima(std::span<const TablaDeFrases* const> tablas) noexcept
    requires kCortas
  {
    for (unsigned b = 0; b < 0x80; ++b) {
      const bool de_palabra = (b >= 'a' && b <= 'z') || (b >= '0' && b <= '9');
      uint8_t bits = de_palabra ? 0 : 0xFF;
      for (size_t largo = 1; de_palabra && largo <= kLargoDeLasCortas; ++largo)
        for (const TablaDeFrases* t : tablas)
          if (((t->iniciales[b >> 6] >> (b & 63)) & 1u) != 0 && ((t->largos >> largo) & 1u) != 0)
            bits = static_cast<uint8_t>(bits | (1u << largo));
      cortas_.bits[b] = bits;
    }
  }

  // Whether the 64 bytes before word i (all of them when fewer) hold no ASCII letter (but in
  // the short words admitted), no byte past ASCII and no carriage return.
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
    if (!util_ || i < 4) return false;
    // A long word with a letter answers no at once, and in running text it is most often the
    // word before; a short word's bytes are left to the record, which reads each once.
    const auto larga_con_letra = [this](size_t k) {
      return (formas_[k].rasgos & kRasgoLetra) != 0 && formas_[k].largo > kLargoDeLasCortas;
    };
    if (kCortas && larga_con_letra(i - 1)) return false;
    const uint16_t juntos = formas_[i - 1].rasgos | formas_[i - 2].rasgos | formas_[i - 3].rasgos | formas_[i - 4].rasgos;
    if ((juntos & kConLetras) != 0 &&
        (!kCortas || (juntos & kRasgoNoAscii) != 0 || larga_con_letra(i - 2) || larga_con_letra(i - 3) ||
         larga_con_letra(i - 4)))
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

  // The longest word `admitir_cortas_sin_ultima` may let count as one without letters.
  static constexpr size_t kLargoDeLasCortas = 3;

  // Whether word k or the gap after it may hold a letter that counts, a byte past ASCII or
  // (in a text without any) a carriage return.
  bool sucia(size_t k) const noexcept {
    const FormaDePalabra& f = formas_[k];
    if ((f.rasgos & (kRasgoLetra | kRasgoNoAscii | kRasgoHuecoNoAscii)) == 0) return false;
    if constexpr (!kCortas) return true;
    else
      return f.largo > kLargoDeLasCortas || (f.rasgos & (kRasgoNoAscii | kRasgoHuecoNoAscii)) != 0 ||
             !corta_sin_ultima(k);
  }

  // Whether word k, with a letter, is a short word that neither ends a phrase of the tables
  // admitted nor has a tail that does. Out of line: the walks inline the rest of the record.
  [[gnu::noinline]] bool corta_sin_ultima(size_t k) const noexcept {
    const FormaDePalabra f = formas_[k];
    if (f.largo > kLargoDeLasCortas || (f.rasgos & kRasgosDeLosBytes & ~(kRasgoLetra | kRasgoCifra)) != 0) return false;
    const char* const w = bytes_ + palabras_[k].inicio;
    // A letter or a digit with 0x20 set is the byte the walks read: lowered, or the same digit.
    for (size_t j = 0; j < f.largo; ++j)
      if (((cortas_.bits[static_cast<unsigned char>(w[j]) | 0x20u] >> (f.largo - j)) & 1u) != 0) return false;
    return true;
  }

  // By ASCII byte of a word the walks read, bit n: some admitted table may end a phrase in a
  // word of n bytes that opens with it; every length until a table is admitted.
  struct Filas {
    uint8_t bits[0x80];
  };
  static constexpr Filas filas_llenas() noexcept {
    Filas f{};
    for (uint8_t& b : f.bits) b = 0xFF;
    return f;
  }
  struct SinFilas {};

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
  const char* bytes_;  // the text's
  bool util_;                     // shapes for every word, and no carriage return in the text
  bool principio_limpio_ = true;  // the bytes before the first word all ASCII
  // The last word asked, and where its bytes with no letter begin.
  size_t ultima_ = kNinguna;
  size_t limpio_desde_ = 0;
  [[no_unique_address]] std::conditional_t<kCortas, Filas, SinFilas> cortas_ = inicio_de_las_filas();

  static constexpr auto inicio_de_las_filas() noexcept {
    if constexpr (kCortas) return filas_llenas();
    else return SinFilas{};
  }
};

// The record of the walks that admit no short word.
using AntesSinLetras = AntesSinLetrasCon<false>;

}  // namespace motor
