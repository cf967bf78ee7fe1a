/*
 * Packs a text behind its 4-byte length and reads it back as a view that lasts only while the
 * block does.
 */
#include "motor/comun/respuesta.h"

#include <cstring>
#include <limits>

namespace motor {

uint8_t* hacer_respuesta(std::string_view texto, Reservador reservar) noexcept {
  if (texto.size() > std::numeric_limits<uint32_t>::max()) return nullptr;
  const auto n = static_cast<uint32_t>(texto.size());
  auto* bloque = static_cast<uint8_t*>(reservar(static_cast<size_t>(n) + 4));
  if (bloque == nullptr) return nullptr;
  std::memcpy(bloque, &n, 4);
  // An empty view may hold a null pointer, which memcpy must not get.
  if (n != 0) std::memcpy(bloque + 4, texto.data(), n);
  return bloque;
}

std::string_view texto_de_respuesta(const uint8_t* bloque) noexcept {
  uint32_t n;
  std::memcpy(&n, bloque, 4);
  return {reinterpret_cast<const char*>(bloque + 4), n};
}

}  // namespace motor
