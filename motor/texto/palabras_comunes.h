// The common-word tests that stand on fixed fingerprint tables: words so common in labels
// and names of organisations ("Banco", "Grupo") that a capitalised one still reads as a
// word, not as somebody's name.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace motor {

// The word's position in the second common-word fingerprint table, or none.
std::optional<uint32_t> es_palabra_comun_indexada(std::string_view palabra) noexcept;

}  // namespace motor
