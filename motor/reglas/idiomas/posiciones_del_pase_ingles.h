// Tests the English pass applies around the spans it builds: a house or unit number right
// before a token (so an address span may start at it), a position at a line start or after
// a label's colon or a comma, only blanks to the end of the line, a day-and-month pair
// ("15 March", "sept 9"), and whether an Australian postcode agrees with the state or
// territory written beside it.
//
// Thread rule: pure functions over constant tables; any thread may call.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "motor/texto/plegado.h"

namespace motor {

// Whether the gap [inicio, fin) joins two tokens: a simple gap, or a single line break
// (LF or CR LF) that wraps a long line of running text.
bool tokens_unidos_o_salto_de_linea(std::string_view texto, size_t inicio, size_t fin) noexcept;

struct CodigoDelante {
  bool encontrado = false;
  size_t inicio = 0;  // start of the code token
};

// A short code (1 to 7 bytes of digits, letters, "-" and "/", a digit first; not a year
// 1900-2100) joined to token i: "12B", "4-6", "3/14". REQUIRES: i < fichas.size().
CodigoDelante codigo_delante_del_token(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                       size_t i) noexcept;

// Whether the position is at a line start, or after a colon or a comma and spaces or tabs.
bool tras_inicio_o_separador(std::string_view texto, size_t posicion) noexcept;

// Whether only spaces and tabs stand between the position and the line's end, a comma or
// the text's end.
bool solo_blancos_hasta_fin_de_linea(std::string_view texto, size_t posicion) noexcept;

// Whether the word, its A-Z lowered, is one of the 47 month names and abbreviations of the
// date recogniser (Spanish, Catalan, English).
bool es_nombre_de_mes(std::string_view palabra) noexcept;

// Whether tokens i and i + 1, one space byte apart, are a day (1-31) and a month, in either
// order.
bool dia_y_mes_en_tokens(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i) noexcept;

// Whether the postcode (four ASCII digits, 0800 read as 800) lies in the ranges of the
// Australian state or territory abbreviation (NSW, ACT, VIC, QLD, SA, WA, TAS, NT; capitals).
bool codigo_postal_de_estado_australiano(std::string_view abreviatura, std::string_view cuatro_cifras) noexcept;

}  // namespace motor
