/*
 * Extends the list fingerprint over non-ASCII characters, sets filter bits and looks up whole
 * fingerprints; hashing and probing must match how the index was built.
 */
#include "motor/nucleo/indice_de_terminos.h"

#include <algorithm>
#include <cstddef>

namespace motor {

uint64_t seguir_huella_de_lista_no_ascii(uint64_t h, char32_t c) noexcept {
  uint8_t u[4];
  size_t n;
  if (c < 0x800) {
    // U+00E9 gives C3 A9: 0xC0 | 3, then 0x80 | 0x29.
    u[0] = static_cast<uint8_t>(0xC0 | c >> 6), u[1] = static_cast<uint8_t>(0x80 | (c & 0x3F)), n = 2;
  } else if (c < 0x10000) {
    u[0] = static_cast<uint8_t>(0xE0 | c >> 12), u[1] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F));
    u[2] = static_cast<uint8_t>(0x80 | (c & 0x3F)), n = 3;
  } else {
    u[0] = static_cast<uint8_t>(0xF0 | c >> 18), u[1] = static_cast<uint8_t>(0x80 | ((c >> 12) & 0x3F));
    u[2] = static_cast<uint8_t>(0x80 | ((c >> 6) & 0x3F)), u[3] = static_cast<uint8_t>(0x80 | (c & 0x3F)), n = 4;
  }
  for (size_t i = 0; i < n; ++i) h = (h ^ u[i]) * kPrimoFnv64;
  return h;
}

void poner_en_el_filtro(std::vector<uint64_t>& filtro, uint8_t k, uint64_t a) noexcept {
  const uint64_t mascara = (uint64_t{1} << k) - 1;
  // The low bit makes the step odd, so the four positions differ modulo a power of two of at least
  // 4.
  const uint64_t d = std::rotl(a, 32) | 1;
  for (uint64_t i = 0; i < 4; ++i) {
    const uint64_t p = (a + i * d) & mascara;
    // Position 130 is bit 2 of word 2.
    filtro[p >> 6] |= uint64_t{1} << (p & 63);
  }
}

std::optional<uint8_t> es_fin_de_termino(const IndiceDeTerminos& indice, uint64_t h) noexcept {
  // A clear bit proves absence; four set bits may come from other values, so the search below
  // decides.
  if (!esta_en_el_filtro(indice, fmix64(h ^ kSondaDeTermino))) return std::nullopt;
  const auto sitio = std::lower_bound(indice.huellas.begin(), indice.huellas.end(), h);
  if (sitio == indice.huellas.end() || *sitio != h) return std::nullopt;
  return indice.marcas[static_cast<size_t>(sitio - indice.huellas.begin())];
}

}  // namespace motor
