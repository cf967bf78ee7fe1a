// The lengths of veiled lists' entries by their first two bytes lowered (a-z and 0-9 each a
// class of their own, any other byte one class), learnt from the lists once. An ASCII word
// equals an entry, or folds to one by lowering, only with its length and first two bytes: a
// word whose pair and length no entry has is none of them, and needs neither a hash for a
// memo nor the lookup. Most words of a text open some entry's pair ("th", "ca") at a length
// none of them has.
//
// Thread rule: a built-in list's table is made once, on first use, and only read after.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {

class LargosPorPar {
 public:
  // One list: an entry shorter than two bytes, which no pair tells, lets every word by.
  explicit LargosPorPar(const ListaVelada& lista) {
    alguna_entrada_velada(lista, [&](std::string_view e) {
      if (e.size() >= 2) aprender(e);
      else con_cortas_ = true;
      return false;
    });
  }
  // Several lists, for a key asked of each of them: an entry shorter than two bytes lets by
  // only keys as short, which `posible(clave)` lets by anyway.
  explicit LargosPorPar(std::initializer_list<const ListaVelada*> listas) {
    for (const ListaVelada* lista : listas)
      alguna_entrada_velada(*lista, [&](std::string_view e) {
        if (e.size() >= 2) aprender(e);
        return false;
      });
  }

  // Adds one word of a rule's own to those of the lists, as if a list held it.
  void anadir(std::string_view e) noexcept {
    if (e.size() >= 2) aprender(e);
    else con_cortas_ = true;
  }

  // For an ASCII word of `largo` bytes, two at least, that opens with `a` and `b`.
  bool posible(char a, char b, size_t largo) const noexcept {
    return con_cortas_ || posible_en(par_sin_caja(static_cast<unsigned char>(a), static_cast<unsigned char>(b)),
                                     bit_de_largo(largo));
  }
  // Whether a list holds an entry shorter than two bytes: only such an entry may be the fold
  // of a word of one ASCII letter.
  bool con_cortas() const noexcept { return con_cortas_; }
  // For a key already folded as the lists' lookups take it; a key shorter than two bytes is
  // let by.
  bool posible(std::string_view clave) const noexcept {
    return clave.size() < 2 || posible(clave[0], clave[1], clave.size());
  }

  // For a word as written whose fold may not keep its length: one that opens with two ASCII
  // letters keeps them first, lowered, so some entry must open with them. Any other word is
  // let by.
  bool abre_alguna(std::string_view palabra) const noexcept {
    if (palabra.size() < 2 || !es_letra_ascii(palabra[0]) || !es_letra_ascii(palabra[1])) return true;
    return con_cortas_ ||
           largos_[par_sin_caja(static_cast<unsigned char>(palabra[0]), static_cast<unsigned char>(palabra[1]))] != 0;
  }

  // The same in two steps, for a word asked of several lists: its pair's place and its
  // length's bit, then each list's answer. These read the table alone: a list holding an
  // entry shorter than two bytes must be asked through `posible`.
  static constexpr size_t kClases = 37;
  static size_t par(char a, char b) noexcept { return clase(a) * kClases + clase(b); }
  // The same for two bytes of a word as written, lowered by the table: no branch per byte
  // in a loop over every word of a text.
  static size_t par_sin_caja(unsigned char a, unsigned char b) noexcept {
    return kClaseSinCaja[a] * kClases + kClaseSinCaja[b];
  }
  // The class of one byte, as written or already lowered.
  static size_t clase_sin_caja(unsigned char c) noexcept { return kClaseSinCaja[c]; }
  // Lengths from 63 on share the last bit.
  static uint64_t bit_de_largo(size_t largo) noexcept { return uint64_t{1} << std::min<size_t>(largo, 63); }
  bool posible_en(size_t par, uint64_t bit) const noexcept { return (largos_[par] & bit) != 0; }
  uint64_t largos_en(size_t par) const noexcept { return largos_[par]; }

  // The same for a word of `caracteres` characters that opens with two ASCII letters or
  // digits and must be folded: those two stay first, in lower case, and the fold keeps one
  // byte at most of each character, so its length is not known but cannot pass theirs.
  bool posible_plegada(size_t par, size_t caracteres) const noexcept {
    const uint64_t hasta = caracteres >= 63 ? ~uint64_t{0} : (uint64_t{1} << (caracteres + 1)) - 1;
    return con_cortas_ || (largos_[par] & hasta) != 0;
  }
  // The pair of a word's first two bytes when both are ASCII letters or digits, else
  // kSinPar: the pair its folded form opens with.
  static constexpr size_t kSinPar = SIZE_MAX;
  static size_t par_plegado(std::string_view texto, size_t inicio, size_t fin) noexcept {
    if (fin - inicio < 2 || !es_alfanumerico_ascii(texto[inicio]) || !es_alfanumerico_ascii(texto[inicio + 1]))
      return kSinPar;
    return par_sin_caja(static_cast<unsigned char>(texto[inicio]), static_cast<unsigned char>(texto[inicio + 1]));
  }

 private:
  void aprender(std::string_view e) noexcept {
    largos_[par_sin_caja(static_cast<unsigned char>(e[0]), static_cast<unsigned char>(e[1]))] |=
        bit_de_largo(e.size());
  }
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
    for (unsigned c = 0; c < 256; ++c)
      t[c] = kClaseDelByte[static_cast<unsigned char>(a_minuscula_ascii(static_cast<char>(c)))];
    return t;
  }();
  static size_t clase(char c) noexcept { return kClaseDelByte[static_cast<unsigned char>(c)]; }

  uint64_t largos_[kClases * kClases] = {};
  bool con_cortas_ = false;
};

// The table of one built-in list, learnt from it on first use and never changed after.
template <const ListaVelada& kLista>
const LargosPorPar& pares_de_la_lista() {
  static const LargosPorPar pares(kLista);
  return pares;
}

// Whether a key already folded as the list's lookups take it may equal an entry.
inline bool clave_posible(const LargosPorPar& pares, std::string_view clave) noexcept { return pares.posible(clave); }

// Whether a word as written may fold to an entry: a word of ASCII bytes only folds byte for
// byte to its small letters (or to no key), so its length and first two bytes must be an
// entry's. A word with other bytes, or shorter than two, is let by.
inline bool palabra_posible(const LargosPorPar& pares, std::string_view palabra) noexcept {
  const size_t n = palabra.size();
  if (n < 2 || pares.posible(palabra[0], palabra[1], n)) return true;
  // Turned away only when every byte is ASCII: the bytes are read in two overlapping loads
  // of four or eight, or eight at a time for a longer word.
  const char* const d = palabra.data();
  const auto altos_de = [](const char* p, size_t largo) {
    uint64_t x = 0;
    std::memcpy(&x, p, largo);
    return x;
  };
  uint64_t altos = 0;
  if (n < 4) {
    for (size_t i = 0; i < n; ++i) altos |= static_cast<unsigned char>(d[i]);
  } else if (n <= 8) {
    altos = altos_de(d, 4) | altos_de(d + n - 4, 4);
  } else {
    for (size_t i = 0; i + 8 < n; i += 8) altos |= altos_de(d + i, 8);
    altos |= altos_de(d + n - 8, 8);
  }
  return (altos & 0x8080808080808080ULL) != 0;
}

// The same for a word folded to words first (`plegar_a_palabras`, which makes any other byte
// a space): only a word of ASCII letters and digits is sure to fold byte for byte.
inline bool alfanumerica_posible(const LargosPorPar& pares, std::string_view palabra) noexcept {
  const size_t n = palabra.size();
  if (n < 2 || pares.posible(palabra[0], palabra[1], n)) return true;
  for (const char c : palabra)
    if (!es_alfanumerico_ascii(static_cast<unsigned char>(c))) return true;
  return false;
}

}  // namespace motor
