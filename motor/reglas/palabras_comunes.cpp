#include "motor/reglas/palabras_comunes.h"

namespace motor {

// The second common-word table is not built yet. Finding nothing is the safe side: a
// capitalised word in brackets is then taken for a name and its span is kept.
std::optional<uint32_t> es_palabra_comun_indexada(std::string_view) noexcept { return std::nullopt; }

}  // namespace motor
