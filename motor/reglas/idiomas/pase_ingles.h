// The English language pass: United Kingdom address blocks ending in a postcode, a person's name after an academic title, a title or a form of
// address, a cue word, a salutation and a closing phrase, written by the rules of English,
// over the run's word list. The English pack stage calls it once per text; it only appends
// spans of its own to the run's list. Every text goes through it, whatever its language, so
// its phrases are English only.
//
// Thread rule: no state; any thread may call.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "motor/texto/plegado.h"
#include "motor/nucleo/tramo.h"

namespace motor {

struct CatalogoDeReglas;

// The rule groups of the language passes, one bit each; every group is on by default.
inline constexpr uint32_t kIdiomaIngles = 0x001;
inline constexpr uint32_t kIdiomaBritanico = 0x008;  // the United Kingdom rules of the English pass
inline constexpr uint32_t kTodosLosIdiomasDeLasReglas = 0x3FF;

struct NumeracionDePalabras;

// Appends what the English rules find in `texto` to `tramos`; nothing when the English bit of
// `idiomas` is clear. With `numeracion`, a numbering of `palabras` itself, each word's facts
// are kept by its number.
void detectar_en_ingles(std::string_view texto, std::span<const TramoDePalabra> palabras,
                        const CatalogoDeReglas& catalogo, uint32_t idiomas, std::vector<Tramo>& tramos,
                        const NumeracionDePalabras* numeracion = nullptr);

}  // namespace motor
