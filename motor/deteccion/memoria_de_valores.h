// The conversation's memory of values: what the policy cleaned or suggested in one text is
// kept in the store's value lists, so that later texts of the same conversation find it
// again (valores_listados.h) even where the rules would miss it. A forgotten value never
// enters a list again, and no list grows past kValoresListadosMaximos.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "motor/deteccion/deteccion.h"
#include "motor/nucleo/conversacion.h"

namespace motor {

// Keeps `texto`, trimmed of white space, in the list its code calls for: a telephone number
// (240) among the exact values; a reference (233) of 9 characters or more among the exact
// references; a value of an ordinary code (232 or below and not special) of 9 characters or
// more among the values by category. Nothing for other codes, for a text of 1025 bytes or
// more or under 2 characters, for a forgotten text, a full list or a text the list holds.
void recordar_valor(AlmacenDeMarcadores& almacen, std::string_view texto, uint8_t codigo);

// Keeps `texto`, trimmed, among the remembered values under `codigo` when it has two words
// with letters, fewer than 1025 bytes and 2 characters or more, is not forgotten, and the
// list is neither full nor already holding it.
void recordar_para_buscar_despues(AlmacenDeMarcadores& almacen, std::string_view texto, uint8_t codigo);

// The texts of the spans, in list order, whose code is ordinary, is among `limpiar` or
// `sugerir`, and whose range is not one of `a_mano`.
std::vector<ValorListado> valores_para_recordar(std::span<const Tramo> tramos, std::span<const RangoDeBytes> a_mano,
                                                std::span<const uint8_t> limpiar, std::span<const uint8_t> sugerir,
                                                std::string_view texto);

// The texts of the spans, in list order, to look for in later texts as they stand: an
// organisation (237), or a cuttable span (234) whose range the rules listed in `revisados`;
// its code among `limpiar` or `sugerir`, its range not one of `a_mano`.
std::vector<ValorListado> valores_para_buscar_despues(std::span<const Tramo> tramos,
                                                      std::span<const RangoDeBytes> revisados,
                                                      std::span<const RangoDeBytes> a_mano,
                                                      std::span<const uint8_t> limpiar,
                                                      std::span<const uint8_t> sugerir, std::string_view texto);

// Whether at least two of the pieces between white space hold a letter.
bool tiene_dos_palabras_con_letras(std::string_view texto) noexcept;

}  // namespace motor
