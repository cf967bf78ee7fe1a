// Whether a United Kingdom postcode begins at a token: an outward code (A9, A99, A9A, AA9,
// AA99, AA9A) and an inward code (9AA), written as one token or as two one space apart, and
// the fixed "GIR 0AA". Only ASCII capitals count as letters, so a postcode in small letters is
// none. It tests the shape only and appends nothing.
//
// Thread rule: no state; any thread may call.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "motor/texto/plegado.h"

namespace motor {

struct CodigoPostalBritanico {
  bool encontrado = false;
  size_t fin = 0;  // the postcode's end (exclusive) when found
};

// REQUIRES: k < fichas.size().
CodigoPostalBritanico es_codigo_postal_britanico(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                size_t k) noexcept;

}  // namespace motor
