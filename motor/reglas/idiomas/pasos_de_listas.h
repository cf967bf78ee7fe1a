// Small steps the phrase pass and the Portuguese pass take inside their own loops: walking
// a stretch of tokens past the name particles, collecting token keys, asking whether any
// word of a list is in one of the built-in word tables, and finding a whole word in a text.
//
// Thread rule: pure functions over constant lists; any thread may call.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/reglas/idiomas/frases_desde_token.h"
#include "motor/texto/plegado.h"

namespace motor {

// The walk over tokens [actual, ultima] that `siguiente_sin_particulas` advances.
struct RecorridoSinParticulas {
  std::string_view texto;
  std::span<const TramoDePalabra> fichas;
  size_t actual = 0;
  size_t ultima = 0;  // included
  bool terminado = false;
};

// The text of the next token of the walk that is no name particle ("de", "la", "van"), or
// none once the last token has been handed out or passed over. "Juan de la Vega" gives
// Juan, Vega, then none.
std::optional<std::string_view> siguiente_sin_particulas(RecorridoSinParticulas& recorrido);

// Appends token k's key: its `plegar_a_palabras` form without spaces at either end.
// REQUIRES: k < fichas.size().
void anadir_clave_del_token(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t k,
                            std::vector<std::string>& claves);

// Whether the raw bytes of some word are in the small fixed table of company words that no
// name spells (`contiene_palabra_de_empresa`'s table).
bool alguna_en_tabla_de_huellas(std::span<const std::string_view> palabras) noexcept;

// Whether some word is a common word, or has at least two letters and no small letter (an
// acronym such as "UE"; a lone capital does not count).
bool alguna_comun_o_en_mayusculas(std::span<const std::string_view> palabras);

// Whether some word alone is a phrase of fixed table 3, at either end.
bool alguna_en_tabla_fija_3(std::span<const std::string_view> palabras) noexcept;

// Whether the word occurs in the text between spaces (U+0020) or the text's ends; sets
// `hallada` to the answer too, for the pass that takes it as a callback.
bool contiene_palabra_entera(std::string_view palabra, std::string_view texto, bool& hallada) noexcept;

// The Portuguese pass's phrase probe: the probe of the other passes, bound to one of its
// tables.
inline std::optional<size_t> probar_frase_portuguesa(const ContextoDeFrases& contexto, size_t i) noexcept {
  return probar_frase_desde_token(contexto, i);
}

}  // namespace motor
