// The pairs of first two bytes a built-in list's entries begin with, and at which lengths:
// the test that turns down most plain words before they are folded and looked up.
//
// Thread rule: each list's table is made once, on first use, and only read after.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {

// Which pairs of first two bytes the entries of a list begin with (a-z, 0-9, or any other
// byte as one class), and at which lengths, read once per list: a plain ASCII word that
// begins with no such pair, or has no length an entry of its pair has, is no entry, and is
// not looked up. Most words of a text open some entry's pair ("th", "ca") at a length none
// of them has.
class DosPrimeras {
 public:
  explicit DosPrimeras(const ListaVelada& lista) {
    alguna_entrada_velada(lista, [&](std::string_view e) {
      if (e.size() >= 2) largos_[clase(e[0]) * kClases + clase(e[1])] |= bit_de_largo(e.size());
      else con_cortas_ = true;
      return false;
    });
  }
  bool posible(char a, char b, size_t largo) const noexcept { return posible_en(par(a, b), bit_de_largo(largo)); }
  // The same in two steps, for a word asked of several lists: its pair's place and its
  // length's bit, then each list's answer.
  static size_t par(char a, char b) noexcept { return clase(a) * kClases + clase(b); }
  // The same for two bytes of a word as written, lowered by the table: no branch per byte
  // in a loop over every word of a text.
  static size_t par_sin_caja(unsigned char a, unsigned char b) noexcept {
    return kClaseSinCaja[a] * kClases + kClaseSinCaja[b];
  }
  // The class of one byte, as written or already lowered.
  static size_t clase_sin_caja(unsigned char c) noexcept { return kClaseSinCaja[c]; }
  // Lengths from 31 on share the last bit.
  static uint32_t bit_de_largo(size_t largo) noexcept { return uint32_t{1} << std::min<size_t>(largo, 31); }
  bool posible_en(size_t par, uint32_t bit) const noexcept { return (largos_[par] & bit) != 0; }
  static constexpr size_t kClases = 37;
  uint32_t largos_en(size_t par) const noexcept { return largos_[par]; }
  // The same for a word of `caracteres` characters that opens with two ASCII letters or
  // digits and must be folded: those two stay first, in lower case, and the fold keeps one
  // byte at most of each character, so its length is not known but cannot pass theirs.
  bool posible_plegada(size_t par, size_t caracteres) const noexcept {
    const uint32_t hasta = caracteres >= 31 ? ~uint32_t{0} : (uint32_t{1} << (caracteres + 1)) - 1;
    return con_cortas_ || (largos_[par] & hasta) != 0;
  }
  // The pair of a word's first two bytes when both are ASCII letters or digits, else
  // kSinPar: the pair its folded form opens with.
  static constexpr size_t kSinPar = SIZE_MAX;
  static size_t par_plegado(std::string_view texto, size_t inicio, size_t fin) noexcept {
    if (fin - inicio < 2 || !es_alfanumerico_ascii(texto[inicio]) || !es_alfanumerico_ascii(texto[inicio + 1]))
      return kSinPar;
    return par(a_minuscula_ascii(texto[inicio]), a_minuscula_ascii(texto[inicio + 1]));
  }

 private:
  // Asked of two bytes of nearly every word of a text: one table read each, no branch.
  static constexpr std::array<uint8_t, 256> kClaseDelByte = [] {
    std::array<uint8_t, 256> t{};
    for (unsigned c = 0; c < 256; ++c)
      t[c] = c >= 'a' && c <= 'z' ? static_cast<uint8_t>(c - 'a')
             : c >= '0' && c <= '9' ? static_cast<uint8_t>(26 + (c - '0'))
                                    : uint8_t{36};
    return t;
  }();
  static constexpr std::array<uint8_t, 256> kClaseSinCaja = [] {
    std::array<uint8_t, 256> t{};
    for (unsigned c = 0; c < 256; ++c) t[c] = kClaseDelByte[static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(c)))];
    return t;
  }();
  static size_t clase(char c) noexcept { return kClaseDelByte[static_cast<unsigned char>(c)]; }
  uint32_t largos_[kClases * kClases] = {};
  bool con_cortas_ = false;  // an entry of fewer than two bytes, which no pair tells
};

template <const ListaVelada& lista>
const DosPrimeras& dos_primeras() {
  static const DosPrimeras d(lista);
  return d;
}

}  // namespace motor
