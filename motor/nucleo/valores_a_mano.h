// Corrections the user makes inside a conversation: values covered by hand (with their
// column kind) and values forgotten so the detection stops finding them as learned or
// remembered names.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "motor/nucleo/conversacion.h"

namespace motor {

// Kinds above this (only "no_usar") cannot be given to a value covered by hand.
inline constexpr uint32_t kTipoMaximoAMano = 6;

// The text cut at every White_Space run and joined with single spaces; none when the result
// has fewer than 2 or more than 200 characters or holds a control character (below U+0020,
// U+007F to U+009F). The text must be valid UTF-8.
std::optional<std::string> normalizar_valor_a_mano(std::string_view texto);

// For a text of at least three White_Space-separated words, the neighbouring pairs (joined by
// one space) whose two words may stand in a name: at least 3 characters, an upper-case first
// character, and not one of the short particles (del, las, von...).
std::vector<std::string> bigramas_de_palabras(std::string_view texto);

// Codes of `anadir_valor_a_mano`, as the entry point answers them.
enum class ResultadoDeValorAMano : int32_t { Guardado = 0, Rechazado = 1, TipoInvalido = 2, SinConversacion = 3 };

// `valor` must be valid UTF-8. Adding a value again moves it to the end with the new kind.
ResultadoDeValorAMano anadir_valor_a_mano(AlmacenDeMarcadores& almacen, std::string_view valor, uint32_t tipo);
void quitar_valor_a_mano(AlmacenDeMarcadores& almacen, std::string_view valor);
// Drops the value and its word pairs from what was learned and remembered and records them
// as forgotten. Markers already given out are kept, so the return still resolves them.
void olvidar_valor(AlmacenDeMarcadores& almacen, std::string_view valor);

}  // namespace motor
