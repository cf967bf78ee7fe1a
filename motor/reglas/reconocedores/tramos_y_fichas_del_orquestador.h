// Small tests and list steps of the rule orchestrator around its span list: a whole-word
// prefix test, the words of a text with their offsets, the name pieces of the user part of
// an e-mail address, and the one confidence given to a list of collected spans. (The
// gazette and parliamentary filters are in referencias_oficiales.h, the e-mail shape in
// direcciones_de_red.h.) Every routine is pure.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"

namespace motor {

// The word's length when the text starts with it as a whole word: byte for byte (case and
// accents count), and then the end of the text or a character that is no letter or digit.
std::optional<size_t> empieza_por_palabra(std::string_view texto, std::string_view palabra) noexcept;

struct PalabraConPosicion {
  size_t inicio = 0;
  std::string_view palabra;
};
// The maximal runs of characters that are no white space (Unicode White_Space), in order.
std::vector<PalabraConPosicion> palabras_con_posicion(std::string_view texto);

// For every e-mail span (code 239) in list order whose user part is two or three pieces
// apart by ".", "-" or "_", each of at least two letters a-z once folded and lowered, none
// of three letters or more found inside the domain: those pieces.
std::vector<std::vector<std::string>> partes_del_usuario_de_correo(std::string_view texto,
                                                                   std::span<const Tramo> tramos);

// Every span of the list gets `confianza` and flag byte 0, in place and in order.
void tramos_con_confianza(std::span<Tramo> tramos, uint8_t confianza) noexcept;

}  // namespace motor
