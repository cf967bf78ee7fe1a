// The per-call memos: word answers the detection passes remember while one call runs.
// They are never carried into the next call, when vocabularies, lists or categories may
// have changed in between.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "motor/comun/hash.h"

namespace motor {

// Word answers the detection passes remember during one call: never carried into the
// next call, when vocabularies, lists or categories may have changed in between.
struct MemoriasDeLaLlamada {
  MemoriasDeLaLlamada();

  // Per profile (by address), remembered one-byte answers per word.
  MapaConClave<const void*, MapaConClave<std::string, uint8_t>> por_perfil;
  // Remembered one-byte answers per word of the name assembler.
  MapaConClave<std::string, uint8_t> de_palabras;
  // How many runs of the structured-identifier recogniser are under way, nested; the word
  // answers are remembered only while one is, so none outlives its outermost run.
  uint32_t corridas_activas = 0;
};

// Beyond these, a memo is given back rather than emptied in place, so a long-lived thread
// keeps at most a bounded memo between analyses.
inline constexpr size_t kCapacidadMaximaDeMemo = 1024;
inline constexpr size_t kPerfilesMaximosEnMemo = 4;

// What a memo map can hold before it grows: the entries it has plus the room left.
template <typename M>
size_t capacidad_de_memo(const M& mapa) noexcept {
  return static_cast<size_t>(static_cast<double>(mapa.bucket_count()) * mapa.max_load_factor());
}

// Empties both memo tables between two uses. A table that grew past
// kCapacidadMaximaDeMemo (or a per-profile memo of more than kPerfilesMaximosEnMemo
// profiles, or holding an inner table that grew past it) is replaced by an empty one with
// fresh keys; the others are cleared keeping their storage.
void reiniciar_memorias_de_reglas(MemoriasDeLaLlamada& memorias);
// The same trimming under the name the memo users know it by.
inline void recortar_memos_de_palabras(MemoriasDeLaLlamada& memorias) { reiniciar_memorias_de_reglas(memorias); }

// A run of the structured-identifier recogniser starts or ends; the outermost start and end
// trim the memos as `reiniciar_memorias_de_reglas` does. An end without a start is ignored.
void empezar_corrida_de_memorias(MemoriasDeLaLlamada& memorias);
void terminar_corrida_de_memorias(MemoriasDeLaLlamada& memorias);

}  // namespace motor
