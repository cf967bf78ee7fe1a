/*
 * Two independent tests of a whole string, one for an e-mail address and one for a dotted IPv4
 * address, which keep no state between calls.
 */
#include "motor/reglas/independientes/direcciones_de_red.h"

#include "motor/comun/utf8.h"

namespace motor {

bool es_correo_electronico(std::string_view texto) noexcept {
  const size_t arroba = texto.find('@');
  if (arroba == std::string_view::npos || arroba == 0 || texto.find('@', arroba + 1) != std::string_view::npos)
    return false;
  const std::string_view dominio = texto.substr(arroba + 1);
  const size_t punto = dominio.rfind('.');
  if (punto == std::string_view::npos) return false;
  // The last label is counted in characters: an internationalised top-level domain of two
  // letters takes more than two bytes.
  size_t caracteres = 0;
  for (size_t p = punto + 1; p < dominio.size() && caracteres < 2; ++p)
    if (es_frontera_de_caracter(dominio, p)) ++caracteres;
  return caracteres >= 2;
}

std::optional<DireccionIpv4> leer_ipv4(std::string_view texto) noexcept {
  DireccionIpv4 d;
  size_t pieza = 0, cifras = 0;
  uint32_t valor = 0;
  // The loop runs one step past the end so the last piece is closed like the others.
  for (size_t k = 0; k <= texto.size(); ++k) {
    if (k == texto.size() || texto[k] == '.') {
      // Refuses "1..2.3" and empty text, and keeps a fifth piece from being written past the
      // arrays.
      if (cifras == 0 || pieza == 4) return std::nullopt;
      d.valores[pieza] = static_cast<uint16_t>(valor);
      d.cifras[pieza] = static_cast<uint8_t>(cifras);
      ++pieza;
      cifras = 0;
      valor = 0;
      continue;
    }
    // A byte below '0' wraps to a huge unsigned value, so one comparison refuses both sides.
    const unsigned c = static_cast<unsigned char>(texto[k]) - '0';
    if (c > 9 || ++cifras > 3) return std::nullopt;
    valor = valor * 10 + c;
    if (valor > 255) return std::nullopt;
  }
  if (pieza != 4) return std::nullopt;
  return d;
}

}  // namespace motor
