// The six codes the recognisers treat apart from every other: 14 (an Australian code),
// 234 (a span whose category is settled later), 236 person, 237 organisation, 242 the
// user's terms and 243 conversation terms. What deals with ordinary values leaves them out.
#pragma once

#include <cstdint>

namespace motor {

constexpr bool categoria_no_especial(uint8_t codigo) noexcept {
  return codigo != 14 && codigo != 234 && codigo != 236 && codigo != 237 && codigo != 242 && codigo != 243;
}

}  // namespace motor
