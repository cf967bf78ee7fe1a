#include "motor/texto/saltos_de_linea.h"

#include <algorithm>
#include <cstring>

namespace motor {

SaltosDeLinea::SaltosDeLinea(std::string_view texto, char byte) : largo_(texto.size()) {
  const char* const base = texto.data();
  const char* p = base;
  const char* const fin = base + texto.size();
  while (p < fin) {
    const void* salto = std::memchr(p, byte, static_cast<size_t>(fin - p));
    if (salto == nullptr) break;
    const char* s = static_cast<const char*>(salto);
    saltos_.push_back(static_cast<size_t>(s - base));
    p = s + 1;
  }
}

std::optional<size_t> SaltosDeLinea::salto_anterior(size_t posicion) const noexcept {
  const auto it = std::lower_bound(saltos_.begin(), saltos_.end(), posicion);
  if (it == saltos_.begin()) return std::nullopt;
  return *(it - 1);
}

size_t SaltosDeLinea::salto_siguiente(size_t posicion) const noexcept {
  const auto it = std::lower_bound(saltos_.begin(), saltos_.end(), posicion);
  return it == saltos_.end() ? largo_ : *it;
}

size_t SaltosDeLinea::cuantos_antes(size_t posicion) const noexcept {
  return static_cast<size_t>(std::lower_bound(saltos_.begin(), saltos_.end(), posicion) - saltos_.begin());
}

size_t SaltosDeLinea::inicio(size_t posicion) const noexcept {
  const std::optional<size_t> s = salto_anterior(posicion);
  return s ? *s + 1 : 0;
}

}  // namespace motor
