// The telephone recogniser: what the rules do with a number candidate that may be a
// telephone number (category 240, and 233 for the numbers it rules out as such).
//
// It finds nothing yet: the telephone-number pass is not built. Until it is, every call is
// recorded for the calling thread, so the callers' hand-overs (which candidates, in which
// mode, with which flags) can be seen and checked; the record holds the calls since the
// last `vaciar_llamadas_al_reconocedor_de_telefonos` and at most 4096 of them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/reglas/reconocedores/candidato_numerico.h"

namespace motor {

struct CatalogoDeReglas;

// Recognises a telephone-shaped number in the candidate and appends its spans.
void detectar_importes(std::string_view texto, const CandidatoNumerico& candidato, uint32_t mascara_de_paquetes,
                       const CatalogoDeReglas& catalogo, uint8_t texto_portugues, std::vector<Tramo>& tramos);
// The same with the recogniser's OCR mode on for this one call.
void detectar_importes_en_modo_ocr(std::string_view texto, const CandidatoNumerico& candidato,
                                   uint32_t mascara_de_paquetes, const CatalogoDeReglas& catalogo,
                                   uint8_t texto_portugues, std::vector<Tramo>& tramos);

// Whether a one-letter telephone label stands just before `posicion` ("T 91 123 45 67",
// "M: 600 123 456"): one of H, M, P, T, W, not glued to a letter or digit before it, at the
// start of its line, or, when a colon follows it, after "|", "·", "•", ",", "/", ";" or a
// digit. Spaces, tabs and colons between the label and the position are skipped.
bool etiqueta_anterior(std::string_view texto, size_t posicion) noexcept;

struct LlamadaAlReconocedorDeTelefonos {
  CandidatoNumerico candidato;
  uint32_t mascara_de_paquetes = 0;
  uint8_t texto_portugues = 0;
  bool modo_ocr = false;
};

std::span<const LlamadaAlReconocedorDeTelefonos> llamadas_al_reconocedor_de_telefonos() noexcept;
void vaciar_llamadas_al_reconocedor_de_telefonos() noexcept;

}  // namespace motor
