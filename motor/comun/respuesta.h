// Answer buffers: the block most entry points hand back, a 4-byte text length in host
// byte order followed by that many bytes of UTF-8. The block is sized exactly n + 4 so the
// caller can release it with the size it reads from it; the engine keeps no reference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace motor {

using Reservador = void* (*)(size_t);

// Copies `texto` into a fresh block of exactly texto.size() + 4 bytes. Null when the length
// does not fit the 4-byte count or the block cannot be allocated; the text is not read then.
// The allocator is a parameter only so that a test can make the allocation fail.
uint8_t* hacer_respuesta(std::string_view texto, Reservador reservar = std::malloc) noexcept;

// The text of an answer block. REQUIRES: `bloque` came from hacer_respuesta.
std::string_view texto_de_respuesta(const uint8_t* bloque) noexcept;

}  // namespace motor
