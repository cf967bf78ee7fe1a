// The places of a text where a capitalised word may open and no span covers, read against
// the coverage of a span list: the stages that look for the name words again ask only there,
// as a covered place takes nothing.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "motor/reglas/transversales/nombres/pruebas_del_repaso.h"
#include "motor/reglas/transversales/nombres/tramos_que_ensenan.h"
#include "motor/texto/letras_ascii.h"
#include "motor/texto/primeros_ocho_bytes.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/tramos_por_bloques.h"

namespace motor {

// How many of the eight bytes at `d` come before the first that may open a name word, 8 when
// none may. A capitalised word opens with an ASCII capital or a byte past ASCII; below 0x80,
// the high bit of each byte is set aside first, so that no byte carries into the next.
inline size_t ninguna_capital_de_ocho(const char* d) noexcept {
  const uint64_t ocho = ocho_bytes_en(d);
  const uint64_t pueden = ascii_entre(ocho, 'A', 'Z') | (ocho & 0x8080808080808080ULL);
  return pueden == 0 ? 8 : static_cast<size_t>(std::countr_zero(pueden)) / 8;
}

// Calls `cada(p)`, in the text's order, for every place p that holds an ASCII capital or a
// leading byte past ASCII (0xC0 on), that the mask leaves free and that no ASCII letter or digit
// comes right before. A character past ASCII before the place is the caller's to tell.
template <class Cada>
void por_lugares_libres(std::string_view texto, const MascaraDeCubiertos& mascara, Cada&& cada) {
  const auto mirar = [&](size_t p) {
    const auto b = static_cast<unsigned char>(texto[p]);
    if (!(es_mayuscula_ascii(b) || b >= 0xC0) || mascara.cubierto(p)) return;
    if (p > 0 && es_alfanumerico_ascii(static_cast<unsigned char>(texto[p - 1]))) return;
    cada(p);
  };
  size_t p = 0;
#if defined(__SSE2__)
  // Sixty-four bytes at a time, those of a word of the mask: only a capital or a leading byte
  // that no span covers and no ASCII letter or digit comes right before is looked at.
  for (; p + 64 <= texto.size() && p + 64 <= mascara.largo && p / 64 < mascara.bits.size(); p += 64) {
    uint64_t abre = 0, letra_o_cifra = 0;
    for (size_t k = 0; k < 64; k += 16) {
      const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(texto.data() + p + k));
      const __m128i capital = bytes_entre(x, 'A', 26);
      const __m128i inicial = _mm_and_si128(_mm_cmplt_epi8(x, _mm_setzero_si128()), _mm_cmpgt_epi8(x, _mm_set1_epi8(-65)));
      const __m128i alfanumerico = _mm_or_si128(letras_ascii_de_dieciseis(x), bytes_entre(x, '0', 10));
      abre |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(_mm_or_si128(capital, inicial)))} << k;
      letra_o_cifra |= uint64_t{static_cast<uint16_t>(_mm_movemask_epi8(alfanumerico))} << k;
    }
    const bool antes = p > 0 && es_alfanumerico_ascii(static_cast<unsigned char>(texto[p - 1]));
    for (uint64_t sueltos = abre & ~mascara.bits[p / 64] & ~(letra_o_cifra << 1 | (antes ? 1u : 0u)); sueltos != 0;
         sueltos &= sueltos - 1)
      cada(p + static_cast<size_t>(std::countr_zero(sueltos)));
  }
#endif
  for (; p < texto.size(); ++p) {
    // Most bytes open no capitalised word, and are passed eight at a time.
    for (size_t n; p + 8 <= texto.size(); p += n)
      if ((n = ninguna_capital_de_ocho(texto.data() + p)) < 8) {
        p += n;
        break;
      }
    if (p >= texto.size()) break;
    mirar(p);
  }
}

// The first bytes of the free places (`por_lugares_libres`) that two bytes of the text start:
// the first two, and the first three mixed into fewer bits. A word of two bytes or more that
// opens with an ASCII capital or a leading byte past ASCII, and whose first bytes open no such
// place, stands free within word bounds nowhere: each of its places is covered or follows a
// letter or digit. A place past a character beyond ASCII is kept, which that character may join
// to a word or not.
class AperturasLibres {
 public:
  AperturasLibres(std::string_view texto, const MascaraDeCubiertos& mascara) {
    por_lugares_libres(texto, mascara, [&](size_t p) {
      if (p + 2 > texto.size()) return;
      const auto b0 = static_cast<unsigned char>(texto[p]), b1 = static_cast<unsigned char>(texto[p + 1]);
      poner(dos_, uint32_t{b0} << 8 | b1);
      if (p + 3 <= texto.size()) poner(tres_, mezcla(b0, b1, static_cast<unsigned char>(texto[p + 2])));
    });
  }

  // Whether the word may stand at a free place; a word these bytes do not tell (shorter than two
  // bytes, or opening otherwise) may.
  bool puede_estar(std::string_view w) const noexcept {
    if (w.size() < 2) return true;
    const auto b0 = static_cast<unsigned char>(w[0]), b1 = static_cast<unsigned char>(w[1]);
    if (!(es_mayuscula_ascii(b0) || b0 >= 0xC0)) return true;
    if (w.size() == 2) return puesto(dos_, uint32_t{b0} << 8 | b1);
    return puesto(tres_, mezcla(b0, b1, static_cast<unsigned char>(w[2])));
  }

 private:
  using Bits = std::vector<uint64_t>;
  static uint32_t mezcla(uint32_t b0, uint32_t b1, uint32_t b2) noexcept {
    return ((b0 << 16 | b1 << 8 | b2) * 0x9E3779B1u) >> 16;
  }
  static void poner(Bits& bits, uint32_t b) noexcept { bits[b >> 6] |= uint64_t{1} << (b & 63); }
  static bool puesto(const Bits& bits, uint32_t b) noexcept { return ((bits[b >> 6] >> (b & 63)) & 1) != 0; }
  Bits dos_ = Bits((size_t{1} << 16) / 64, 0);
  Bits tres_ = Bits((size_t{1} << 16) / 64, 0);
};

}  // namespace motor
