// What makes a number an amount of money: the sign or code of its currency, the thousands
// separator of its digit groups, and the characters that, next to it, show it is part of
// something else (a hash tag, a percentage, a formula, a template).
//
// Offsets are bytes into valid UTF-8 text, on character boundaries. Every routine is pure.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace motor {

// The three-capital currency codes an amount may carry, most used first.
std::span<const std::string_view> codigos_de_moneda() noexcept;

// Whether the three bytes are one of the codes of `codigos` (exact bytes: capitals only).
bool codigo_de_moneda_en_lista(std::span<const std::string_view> codigos, std::string_view tres) noexcept;

// The length of the currency sign that starts at `posicion` ("$", "£", "¥", ₡ ₩ ₪ € ₱ ₲
// ₹ ₺ ₽), or 0.
size_t signo_de_moneda_en(std::string_view texto, size_t posicion) noexcept;

// The start of a currency mark that ends exactly at `posicion`: one of the signs above, a
// "$" taking along one or two capitals right before it (US$, R$, NZ$; three capitals stay
// out), not glued to a letter or digit before it; "Fr." not glued either; or a code of the
// list above not glued to a letter or digit ("USD" in "USD 100"). None otherwise.
std::optional<size_t> moneda_antes_de(std::string_view texto, size_t posicion) noexcept;

// The thousands separator that starts at `posicion`: a space, U+00A0, U+202F, "'", U+2019,
// "," or "."; the bytes it spans, or none.
std::optional<std::string_view> separador_de_miles_en(std::string_view texto, size_t posicion) noexcept;

// The characters that refuse an amount standing in the same token: # $ % & = @ \ ^ { } |.
bool es_signo_vetado_en_importe(char32_t c) noexcept;

}  // namespace motor
