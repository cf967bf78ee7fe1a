// The analysis answer: the one JSON object every text analysis ends with, written by hand
// from the detection's result, key by key in a fixed order with no white space outside
// strings. It tells the application what was covered (the output text and the counts per
// category), what the engine only suggests or warns about, the markers in the input it
// does not know, the policy's decision and the conversation's counters.
//
// Keys, in this order: "idioma", "vocabulario", "diccionario", "action", "blocked",
// "policy", "counts", "suggestions", "warnings", "staleMarkers", "contadores",
// "contadores_opacos" (only with opaque counters), "output".
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "motor/comun/hash.h"
#include "motor/deteccion/deteccion.h"

namespace motor {

struct ContadorOpaco;

// The two figures of the thread's vocabularies the answer reports: "vocabulario" is the
// rule catalogue's generation, "diccionario" the number of entries of the combined
// vocabulary (0 with none loaded).
struct CifrasDelVocabulario {
  uint32_t vocabulario = 0;
  uint64_t diccionario = 0;
};

// The calling thread's figures. Reads two parts of the thread's state for a moment.
CifrasDelVocabulario cifras_del_vocabulario_del_hilo();

// The conversation's counters as the answer reports them; analyses outside the conversation
// give none (null pointers): "contadores" is then null and "contadores_opacos" left out.
struct ContadoresDeLaRespuesta {
  const MapaConClave<uint8_t, uint64_t>* contadores = nullptr;
  const std::vector<ContadorOpaco>* opacos = nullptr;
};

// The answer for `resultado`. `largo_del_texto` (the analysed text's byte length) only
// sizes the buffer. `idioma` is the marker language (0-5; larger counts as 0) and selects
// the language code and every category label; the reason texts follow the result's own
// language. Never fails: a code without a label writes an empty string.
std::string json_del_resultado(const ResultadoDeLaDeteccion& resultado, uint64_t largo_del_texto, uint8_t idioma,
                               ContadoresDeLaRespuesta contadores, CifrasDelVocabulario cifras);

// The same answer as the entry points hand it out (hacer_respuesta's block: its length in
// four bytes, then the text, from std::malloc), written in place; null past 4 GB.
uint8_t* respuesta_del_resultado(const ResultadoDeLaDeteccion& resultado, uint8_t idioma,
                                 ContadoresDeLaRespuesta contadores, CifrasDelVocabulario cifras);

// The same with the calling thread's figures.
std::string json_del_resultado(const ResultadoDeLaDeteccion& resultado, uint64_t largo_del_texto, uint8_t idioma,
                               ContadoresDeLaRespuesta contadores);

}  // namespace motor
