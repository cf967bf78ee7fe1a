// The term index of the user's imported lists, as the imported-terms pass reads it: keyed
// 64-bit fingerprints of every listed value with a kind byte each, and a bit filter that
// lets the pass drop almost every word start after four characters. The list readers of
// the entry layer build it when the lists are loaded (an imported list is an index plus
// what only the load answer needs); the detection run gets it through the profile.
//
// Both sides share what is here: the fingerprint (FNV-1a 64 over the UTF-8 bytes of the
// value's comparison form, started from `semilla`), the three filter probes and their
// constants. A list hashed or filtered any other way is never found.
//
// Invariants (the readers establish them, nothing changes an index after): `huellas` is
// strictly ascending and `marcas` runs parallel to it; `filtro` holds exactly
// 2^bits_del_filtro / 64 words.
//
// Thread rule: a built index is immutable and shared by atomic reference count, so any
// thread may read or drop it.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "motor/comun/hash.h"
#include "motor/texto/plegado.h"

namespace motor {

inline constexpr uint8_t kBitsDelFiltroMinimos = 12;
inline constexpr uint8_t kBitsDelFiltroMaximos = 31;
// Words of a value: more than these and the entry is refused (the pass never walks further).
inline constexpr uint64_t kPalabrasMaximas = 6;
inline constexpr uint64_t kPalabrasMaximasDeDireccion = 10;

// ---- Kind bytes ---------------------------------------------------------------------------

// Bits 0-2: the entry's kind (1 persona ... 7 termino, as nombre_de_tipo_de_columna reads it).
inline constexpr uint8_t kMascaraDeTipo = 0x07;
inline constexpr uint8_t kMarcaDudosa = 0x20;  // the list marked the kind with a "?"
inline constexpr uint8_t kMarcaCorta = 0x40;   // one folded word of two characters
inline constexpr uint8_t kMarcaFiable = 0x80;  // may match its plural
inline constexpr uint8_t kTipoDeDireccion = 3;

struct IndiceDeTerminos {
  std::vector<uint64_t> huellas;  // strictly ascending
  std::vector<uint8_t> marcas;    // the kind byte of each fingerprint
  std::vector<uint64_t> filtro;   // bit p is bit (p mod 64) of word (p div 64)
  uint8_t bits_del_filtro = kBitsDelFiltroMinimos;
  uint64_t semilla = 0;  // where every fingerprint's FNV-1a starts; the multiplier is kPrimoFnv64
  uint64_t palabras_maximas = kPalabrasMaximas;  // the most words a listed value has
};

// ---- Fingerprints and probes ------------------------------------------------------------
//
// A value's comparison form F is hashed with FNV-1a 64 over its UTF-8 bytes from `semilla`.
// The filter holds, for every value, its whole fingerprint under kSondaDeTermino, the running
// hash just after each space of F under kSondaDePalabra, and the hash of its first (at most
// four) non-space characters under kSondaDeInicio, so the pass can drop almost every word
// start after four characters and follow a term across a space only when some term does.

// The big-endian numbers of "olc1pala", "olc1inic", "olc1term".
inline constexpr uint64_t kSondaDePalabra = 0x6f6c633170616c61ULL;
inline constexpr uint64_t kSondaDeInicio = 0x6f6c6331696e6963ULL;
inline constexpr uint64_t kSondaDeTermino = 0x6f6c63317465726dULL;

// MurmurHash3's 64-bit finaliser.
constexpr uint64_t fmix64(uint64_t k) noexcept {
  k ^= k >> 33;
  k *= 0xff51afd7ed558ccdULL;
  k ^= k >> 33;
  k *= 0xc4ceb9fe1a85ec53ULL;
  k ^= k >> 33;
  return k;
}

// The running fingerprint after the UTF-8 bytes of `c`.
uint64_t seguir_huella_de_lista_no_ascii(uint64_t h, char32_t c) noexcept;
inline uint64_t seguir_huella_de_lista(uint64_t h, char32_t c) noexcept {
  return c < 0x80 ? (h ^ c) * kPrimoFnv64 : seguir_huella_de_lista_no_ascii(h, c);
}

// Sets the four bits of filter position value `a`: (a + i*d) mod 2^k for i = 0..3, with
// d = (a rotated left by 32) | 1. REQUIRES: filtro.size() == 2^k / 64.
void poner_en_el_filtro(std::vector<uint64_t>& filtro, uint8_t k, uint64_t a) noexcept;
// Whether all four bits of `a` are set. Inline, as the probes: the pass asks at every word.
inline bool esta_en_el_filtro(const IndiceDeTerminos& indice, uint64_t a) noexcept {
  const uint64_t mascara = (uint64_t{1} << indice.bits_del_filtro) - 1;
  const uint64_t d = std::rotl(a, 32) | 1;
  for (uint64_t i = 0; i < 4; ++i) {
    const uint64_t p = (a + i * d) & mascara;
    if ((indice.filtro[p >> 6] >> (p & 63) & 1) == 0) return false;
  }
  return true;
}

// The three probes of the pass. `h` is a running fingerprint; `e` how many non-space
// characters went into `g` (2 to 4).
inline bool pasa_sonda_de_inicio(const IndiceDeTerminos& indice, uint64_t g, uint64_t e) noexcept {
  return esta_en_el_filtro(indice, fmix64(g ^ e ^ kSondaDeInicio));
}
// `h` just after a space.
inline bool pasa_sonda_de_palabra(const IndiceDeTerminos& indice, uint64_t h) noexcept {
  return esta_en_el_filtro(indice, fmix64(h ^ kSondaDePalabra));
}
// The kind byte of the listed value whose whole fingerprint is `h`, or none: the filter
// first, then a binary search in `huellas`.
std::optional<uint8_t> es_fin_de_termino(const IndiceDeTerminos& indice, uint64_t h) noexcept;


// Whether the gap after the word that ends at `fin` is exactly one "@": the hard gap that an
// e-mail address joins across, as over a connector, in the values and in the text alike.
inline bool es_arroba_sola(std::string_view texto, size_t fin, const Hueco& hueco) noexcept {
  return hueco.clase == ClaseDeHueco::Dura && hueco.siguiente == fin + 1 && texto[fin] == '@';
}

}  // namespace motor
