// The telephone recogniser: what the rules do with a number candidate that may be a
// telephone number (categoria::kTelefono, and categoria::kIdentificador for the numbers it
// rules out as such).
//
// It finds nothing yet: the telephone-number pass is not built. Until it is, a call only
// shows what it was handed to the run's watcher, when the run has one, so the callers'
// hand-overs (which candidates, in which mode, with which flags) can be checked; nothing of
// a call outlives it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "motor/nucleo/candidato_numerico.h"
#include "motor/nucleo/observador_de_telefonos.h"
#include "motor/nucleo/tramo.h"

namespace motor {

struct CatalogoDeReglas;

// Recognises a telephone-shaped number in the candidate and appends its spans. `observador`
// is the run's watcher of these calls, or null.
void reconocer_telefono(std::string_view texto, const CandidatoNumerico& candidato, uint32_t mascara_de_paquetes,
                        const CatalogoDeReglas& catalogo, bool texto_portugues, std::vector<Tramo>& tramos,
                        const ObservadorDeTelefonos* observador);
// The same with the recogniser's OCR mode on for this one call.
void reconocer_telefono_en_modo_ocr(std::string_view texto, const CandidatoNumerico& candidato,
                                    uint32_t mascara_de_paquetes, const CatalogoDeReglas& catalogo,
                                    bool texto_portugues, std::vector<Tramo>& tramos,
                                    const ObservadorDeTelefonos* observador);

// Whether a one-letter telephone label stands just before `posicion` ("T 91 123 45 67",
// "M: 600 123 456"): one of H, M, P, T, W, not glued to a letter or digit before it, at the
// start of its line, or, when a colon follows it, after "|", "·", "•", ",", "/", ";" or a
// digit. Spaces, tabs and colons between the label and the position are skipped.
bool etiqueta_anterior(std::string_view texto, size_t posicion) noexcept;

}  // namespace motor
