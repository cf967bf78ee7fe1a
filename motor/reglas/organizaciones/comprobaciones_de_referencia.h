// The reference checks the recognisers of identifiers ask before they record a token as a
// reference: a keyword right before it (walking back over at most two filler words), a
// keyword with the word "no", reference phrases in the lines above it, context phrases
// around it, and the check digit of a ten-character code.
//
// Thread rule: pure functions over constant tables; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/texto/plegado.h"

namespace motor {

struct CatalogoDeReglas;

// Whether a reference keyword ("Ref.", "invoice") stands before token `indice`, at most two
// filler words between them.
bool hay_palabra_de_referencia_antes(std::string_view texto, std::span<const TramoDePalabra> tokens, size_t indice,
                                     const CatalogoDeReglas& catalogo);
// The same with a keyword followed by "no" ("Invoice No. 12").
bool hay_palabra_con_no_antes(std::string_view texto, std::span<const TramoDePalabra> tokens, size_t indice,
                              const CatalogoDeReglas& catalogo);
// Whether a phrase of the nearby-context table stands within 200 characters before `inicio`
// or after `fin`; the candidate itself is never read.
bool hay_frase_de_contexto_cerca(std::string_view texto, size_t inicio, size_t fin, const CatalogoDeReglas& catalogo);
// Whether a reference phrase stands before `posicion`: in the phrase window, or, when a
// numbered keyword stands there, in the six lines above unless an excluding phrase
// names it.
bool confirmar_contexto_de_referencia(std::string_view texto, size_t posicion, const CatalogoDeReglas& catalogo);
// The check digit of ten ASCII letters and digits, computed on their byte values; none
// for any other byte.
std::optional<uint8_t> digito_de_control_alfanumerico(std::string_view diez) noexcept;
// Appends the span from the start of token `primero` to the end of token `ultimo`.
void anadir_tramo_entre_tokens(std::span<const TramoDePalabra> tokens, size_t primero, size_t ultimo, uint8_t categoria,
                               uint8_t confianza, std::vector<Tramo>& tramos);

}  // namespace motor
