// The text's runs of letters as `palabras_de_letras` cuts them, each kept in two 32-bit
// offsets: the list-name walk holds one entry for every word of a text, and half the room is
// half the memory it writes and reads.
//
// REQUIRES: the text is shorter than 2^32 bytes.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace motor {

struct LetrasDelTexto {
  uint32_t inicio = 0;
  uint32_t fin = 0;
};

// Runs of letters; a mark continues a run but does not start one.
std::vector<LetrasDelTexto> letras_del_texto(std::string_view texto);

}  // namespace motor
