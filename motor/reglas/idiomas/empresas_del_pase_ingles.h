// The organisation rules of the English pass at one token: a company name that ends in an
// English legal form ("Northwind Traders Ltd", "Acme Pty Ltd"), the name before the word
// pair of an Australian superannuation fund, a four-digit number after a fixed phrase, and
// a trading name after a trading phrase ("t/as Blue Harbour Cafe").
//
// Thread rule: pure functions over constant lists; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/texto/plegado.h"

namespace motor {

// The first token of a company name that ends at token k: up to `cuantas` capitalised words
// (all-capital words with `mayusculas`), with small connector words between them; none when
// token k is no name word.
std::optional<size_t> inicio_de_nombre_de_empresa(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                  size_t k, size_t cuantas, bool mayusculas) noexcept;

// A trading name: one word of at least 3 letters or digits that is no non-name word, or
// several words of which one is no non-name word.
bool nombre_comercial_valido(std::string_view nombre);

// Appends the organisations and numbers the rules find at token i; the Australian ones only
// with the Australian bit of `idiomas`.
void empresas_inglesas_en_token(std::string_view texto, std::span<const TramoDePalabra> fichas, size_t i,
                                uint32_t idiomas, std::vector<Tramo>& tramos);

// False only when none of those rules can open at word `w`, read off its bytes alone: a
// walk that asks it once per distinct word leaves the others out.
bool puede_abrir_empresa_inglesa(std::string_view w, uint32_t idiomas);

}  // namespace motor
