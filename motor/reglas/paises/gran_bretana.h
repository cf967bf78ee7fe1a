// British identifiers in the rule orchestrator's word list: the national insurance number,
// the driving licence number, court and tribunal references, immigration health surcharge
// references, residence permit numbers with their check letter, Scottish case references,
// company numbers, VAT numbers, reference codes in British wording and postcodes after an
// address label; and, before the English pack, vehicle plates of the current format.
//
// Nearly every rule wants a label phrase before the candidate: a number of the right shape
// alone in a text is too often an order, an invoice or a telephone number.
//
// Offsets are bytes into UTF-8 text, on character boundaries; word lists are those of
// `palabras_del_texto`. Thread rule: pure functions over constant built-in tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"

namespace motor {

namespace paises {

// Whether a phrase of `frases` ends before `inicio`, directly or behind at most `n` words
// (letters and digits, lower-cased) that are one-token entries of `saltables`.
bool codigo_en_contexto_gb(std::string_view texto, size_t inicio, const TablaDeFrases& frases,
                           const TablaDeFrases& saltables, size_t n) noexcept;

// The end of a British postcode that starts at word i: an outward code of two to four
// characters (A9, A99, AA9, AA99, A9A, AA9A, capitals) and an inward code of a digit and
// two capitals, in one word or in two words one space apart; GIR 0AA too.
std::optional<size_t> codigo_postal_gb_en(std::string_view texto, std::span<const TramoDePalabra> palabras,
                                          size_t i) noexcept;

// Whether a 13-character residence permit number fits its check letter: the first
// character is the letter of "ABCDEFGHJKLMNPQRTUVWXYZ" at (sum of k times the value of
// character k, k = 2 to 13) mod 23, a digit being worth itself and a letter its place.
bool permiso_de_residencia_gb_valido(std::string_view candidato) noexcept;

// What `frase_de_referencia_antes` keeps for each word of the run, in its
// `frases_de_referencia_inglesas`: bit 0 read, bit 1 the British table, bit 2 the United
// States one.
namespace referencias_inglesas {
inline constexpr uint8_t kLeida = 1, kBritanica = 2, kEstadounidense = 4;
}  // namespace referencias_inglesas

// The record is made for the run's words once, out of line, out of the way of the look-ups
// below, which every reference and insurance number of a text asks, inline.
void preparar_frases_de_referencia(const PasadaDeLasReglas& pasada);
inline uint8_t& frases_de_referencia_de(const PasadaDeLasReglas& pasada, size_t i) {
  std::vector<uint8_t>& leidas = pasada.frases_de_referencia_inglesas;
  if (leidas.size() != pasada.palabras.size()) preparar_frases_de_referencia(pasada);
  return leidas[i];
}

// `frase_de_referencia_antes` of a word whose answers are not kept yet: the walk, out of line.
bool caminar_frase_de_referencia_antes(const PasadaDeLasReglas& pasada, size_t i, bool britanica);

// Whether a phrase of the British (`britanica`) or else the United States reference table
// stands before word i of the run, as `hay_frase_antes` answers it at the word's start. The
// first asking walks once over both tables and keeps both answers for the run; the others
// read them here.
inline bool frase_de_referencia_antes(const PasadaDeLasReglas& pasada, size_t i, bool britanica) {
  using namespace referencias_inglesas;
  const uint8_t l = frases_de_referencia_de(pasada, i);
  if ((l & kLeida) == 0) return caminar_frase_de_referencia_antes(pasada, i, britanica);
  return (l & (britanica ? kBritanica : kEstadounidense)) != 0;
}

// Whether both answers of `frase_de_referencia_antes` for word i are kept already.
inline bool frases_de_referencia_leidas(const PasadaDeLasReglas& pasada, size_t i) {
  return (frases_de_referencia_de(pasada, i) & referencias_inglesas::kLeida) != 0;
}
// Keeps both answers for word i, as found by another stage's walk from the word's start
// that took the British and the United States reference tables along and went on until it
// had found both or tried every run: the stages after it then walk there no more.
inline void guardar_frases_de_referencia_antes(const PasadaDeLasReglas& pasada, size_t i, bool britanica,
                                               bool estadounidense) {
  using namespace referencias_inglesas;
  frases_de_referencia_de(pasada, i) =
      static_cast<uint8_t>(kLeida | (britanica ? kBritanica : 0) | (estadounidense ? kEstadounidense : 0));
}

// The stage of British identifiers (British pack): one walk over the words trying every
// recogniser at each, then one walk for postcodes after an address label.
void buscar_identificadores_britanicos(PasadaDeLasReglas& pasada);

// Current-format vehicle plates (AB12 CDE) after a plate phrase, category 233.
void buscar_matriculas_britanicas(PasadaDeLasReglas& pasada);

}  // namespace paises
}  // namespace motor
