// Whether a phrase of one of several tables ends before a position: the phrase walk of
// `recorrer_frases_del_texto` asked only for a yes or no, with the tables written in place.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

#include "motor/reglas/frases/ventanas_de_frases.h"

namespace motor::paises {

inline bool frase_de_tablas_antes(std::string_view texto, size_t posicion,
                                  std::initializer_list<const TablaDeFrases*> tablas) noexcept {
  std::optional<size_t> primera;
  recorrer_frases_del_texto(texto, posicion, std::span<const TablaDeFrases* const>(tablas.begin(), tablas.size()),
                            primera, recordar_primera_tabla);
  return primera.has_value();
}

}  // namespace motor::paises
