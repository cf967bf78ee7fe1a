// Phrase-table probes for a walk that tries one table with runs of one to three tokens many
// times over (motor/reglas/frases/ventanas_de_frases.cpp): what every such probe would
// work out again, the state after the table's seed and the bucket of each run length, is
// worked out once, at the table's first probe.
// Thread rule: pure functions over constant tables; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "motor/texto/huellas.h"

namespace motor {

struct SondaDeFrases {
  static constexpr uint8_t kSinCubeta = 0xFF;
  // No initialisers: a walk keeps an array of these on its stack, each set only when used.
  uint64_t inicio;     // inicio_sembrado(t.semilla)
  uint8_t cubetas[3];  // the buckets of phrases of 1, 2 and 3 words, or kSinCubeta
};

// The buckets of phrases of 1, 2 and 3 words among a table's ascending word counts, byte k
// for k + 1 words (kSinCubeta for none).
constexpr uint32_t cubetas_cortas(std::span<const uint8_t> conteos) noexcept {
  uint32_t r = 0xFFFFFFu;
  // The counts ascend, so the buckets of 1 to 3 words are among the first three.
  for (size_t b = 0; b < conteos.size() && conteos[b] <= 3; ++b)
    if (conteos[b] >= 1) r = (r & ~(0xFFu << (8 * (conteos[b] - 1)))) | static_cast<uint32_t>(b) << (8 * (conteos[b] - 1));
  return r;
}

// Inline, with the probe below: a walk prepares and probes tables in its innermost loop.
inline SondaDeFrases preparar_sonda(const TablaDeFrases& t) noexcept {
  SondaDeFrases sonda;
  sonda.inicio = inicio_sembrado(t.semilla);
  const uint32_t cubetas = cubetas_cortas(t.conteos.vista());
  for (size_t k = 0; k < 3; ++k) sonda.cubetas[k] = static_cast<uint8_t>(cubetas >> (8 * k));
  return sonda;
}

// A built-in table's word filters (datos::filtro_de_ultimas_palabras) are followed, in the
// same array, by what a probe works out of the table: the state after its seed, then its
// buckets as `cubetas_cortas` gives them. A walk reads them there at every table it probes.
inline constexpr size_t kSondaTrasLosFiltros = 2 * kPalabrasDelFiltroDeUltimas;

// The same from the table's word filters when it has them (none: worked out).
inline SondaDeFrases preparar_sonda(const TablaDeFrases& t, const uint64_t* filtros) noexcept {
  if (filtros == nullptr) return preparar_sonda(t);
  SondaDeFrases sonda;
  sonda.inicio = filtros[kSondaTrasLosFiltros];
  const uint64_t cubetas = filtros[kSondaTrasLosFiltros + 1];
  for (size_t k = 0; k < 3; ++k) sonda.cubetas[k] = static_cast<uint8_t>(cubetas >> (8 * k));
  return sonda;
}

// Whether the n tokens (1-3, normalised), joined by single spaces, are a phrase of the
// table: `buscar_frase_en_tabla` once the caller has seen that the last token passes the
// table's filters and that the table has phrases of n words (a bucket in
// `sonda.cubetas[n - 1]`). Allocates nothing.
inline bool frase_en_sonda(const TablaDeFrases& t, const SondaDeFrases& sonda, const std::string_view* fichas,
                           size_t n) noexcept {
  const uint64_t h = seguir_huella_de_fichas(sonda.inicio, std::span(fichas, n));
  const uint32_t* cortes = t.cortes.datos;
  const size_t b = sonda.cubetas[n - 1];
  return huella_en_tabla(t.huellas.vista().subspan(cortes[b], cortes[b + 1] - cortes[b]), h);
}

}  // namespace motor
