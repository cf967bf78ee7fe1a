// Identifiers written after a fixed format of two or three groups (a registration plate
// AB-123-CD, a code EE999L), whether the groups stand together, joined by hyphens or as
// separate words; and the small tests the structured-identifier recogniser applies to its
// candidates: digits glued to a candidate, the case of a text, a border suffix of a supply
// point and the two control digits of a Spanish bank account code.
//
// Thread rule: pure functions; any thread may call.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/texto/plegado.h"

namespace motor {

// One group of a format: a mask read byte by byte against the candidate. "9" an ASCII
// digit, "L" an ASCII capital other than I, O, Q and U, "X" a digit or a capital; any other
// byte stands for itself ("EE" matches only EE).
struct GrupoDeMascara {
  std::string_view mascara;
  size_t largo;
};
using FormatoDeIdentificador = std::array<GrupoDeMascara, 3>;

struct IdentificadorEncontrado {
  bool encontrado = false;
  size_t ultima = 0;  // index of the last token used
};

// The identifier of the format's first `grupos` groups (2 or 3) at token i: the groups in
// one token, in one token joined by single hyphens, or as separate tokens one space of any
// width apart. REQUIRES: i < fichas.size().
IdentificadorEncontrado identificador_con_mascara(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                  size_t i, const FormatoDeIdentificador& formato, size_t grupos);

// Appends a span (the category given, confidence 1) from the start of token `inicio` to
// the end of token `fin`. REQUIRES: both inside the token list.
void anadir_tramo_de_tokens(std::span<const TramoDePalabra> fichas, size_t inicio, std::vector<Tramo>& tramos,
                            size_t fin, uint8_t categoria);

// Whether the candidate of tokens [primera, ultima] is glued to more digits: a token of
// digits one hyphen or one space of any width before or after it.
bool cifras_junto_a_los_tokens(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t primera,
                               size_t ultima) noexcept;

// Whether every character is A-Z (the empty text too), or every character is a-z.
bool solo_mayusculas_o_solo_minusculas(std::string_view texto) noexcept;

// Four bytes: "F" or "A", then three ASCII digits (the suffix of a border supply point).
bool letra_f_o_a_con_tres_cifras(std::string_view cuatro) noexcept;

// The two control digits of a Spanish bank account code (Código Cuenta Cliente), from its
// 20 digit values: bank and branch (8), the two control digits, the 10-digit account. A
// value above 9 answers false.
bool digitos_de_control_de_cuenta_bancaria(std::span<const uint8_t, 20> digitos) noexcept;

}  // namespace motor
