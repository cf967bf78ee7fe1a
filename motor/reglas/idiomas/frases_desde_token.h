// The two questions almost every recogniser of the language passes asks about its token
// list: whether the gap before a token is one of a few separators, and whether a known
// phrase of one of the pass's phrase tables starts at a token. The probe itself and the
// simple-gap test live with the phrase tables (motor/texto/huellas.h); here they are bound
// to a pass's text and tokens and to the built-in abbreviations a phrase may run across.
//
// Thread rule: pure functions over constant tables; any thread may call.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

#include "motor/texto/huellas.h"
#include "motor/texto/plegado.h"

namespace motor {

// Whether the gap before token i is one of the separators (a space in a separator matches
// one space of any width). When it is not, the quotation marks, apostrophes, asterisks and
// underscores (" ' * _ ‘ ’ “ ”) that end the gap are dropped, all of them, and the rest is
// compared again: so ": " also accepts a colon, a space and an opening quote before a quoted
// word. False for i = 0 and for i past the list.
bool separador_antes_del_token(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                               std::span<const std::string_view> separadores) noexcept;

// Whether only spaces, tabs and carriage returns stand between the offset and the next line
// feed or the end of the text.
bool resto_de_linea_en_blanco(std::string_view texto, size_t posicion) noexcept;

// A pass's phrase table bound to the pass's text and tokens.
struct ContextoDeFrases {
  const TablaDeFrasesDeTokens* tabla = nullptr;
  std::string_view texto;
  std::span<const TramoDePalabra> fichas;
  const FiltroDeEntradas* entradas = nullptr;  // the table's entry filter, when the walk made one
};

// `frase_de_tabla_desde_token` from token i, with the built-in titles as the abbreviations
// whose full stop a phrase runs across ("Sr. García"). The index of the first token after
// the phrase, or none.
std::optional<size_t> probar_frase_desde_token(const ContextoDeFrases& contexto, size_t i) noexcept;

// The same probe with the whole answer (class and kind of the phrase).
FraseEncontrada frase_desde_token_con_tratamientos(const ContextoDeFrases& contexto, size_t i) noexcept;

}  // namespace motor
