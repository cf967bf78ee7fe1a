// The Irish personal public service number and British bank details.
//
// A PPS number is seven digits, a check letter and sometimes a second letter ("1234567T",
// "1234567TW"); the check letter is "WABCDEFGHIJKLMNOPQRSTUV"[S mod 23] for the digits
// weighted 8 down to 2, and a second letter other than W adds 9 times its place in the
// alphabet. British bank details are a sort code written as three pairs of digits
// ("12-34-56" or "12 34 56") and an eight-digit account number; either is taken only when a
// phrase of bank details stands next to it, since both shapes are common digits otherwise.
//
// Offsets are bytes of valid UTF-8 on character boundaries; token lists are those of
// `palabras_del_texto`. Thread rule: pure functions of their arguments and constant lists.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "motor/texto/plegado.h"

namespace motor {

struct PasadaDeLasReglas;

// Whether the check letter fits: seven digit values 0-9 and one or two letters (either
// case; a second letter must be A-Z, W adding nothing).
bool pps_valido(std::span<const uint8_t> digitos, std::string_view letras) noexcept;

// Whether the word is a PPS number: 8 or 9 bytes, seven ASCII digits, then one or two ASCII
// letters that pass `pps_valido`.
bool es_numero_pps(std::string_view palabra) noexcept;

// Where the sort code that starts at token n ends: n itself for "dd-dd-dd", n + 2 for three
// two-digit tokens one space byte apart; none otherwise (also past the end of the list).
std::optional<size_t> codigo_de_sucursal(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                         size_t n) noexcept;

// The British block of the per-word loop, for word `palabra`: the sort code (106), the
// account number next to it (105), the right-to-work share code (107) and a banking
// reference after its label (233).
void banca_britanica_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
// Its three steps one by one (the parts of its row in motor/reglas/etapas_de_las_reglas.cpp):
// the sort code and the account, the share code, the labelled reference.
void sucursal_y_cuenta_britanicas_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
void codigo_britanico_para_compartir_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);
void referencia_bancaria_britanica_de_la_palabra(PasadaDeLasReglas& pasada, size_t palabra);

}  // namespace motor
