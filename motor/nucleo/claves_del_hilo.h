// The thread's random hash keys. Every keyed hash table the engine makes takes its keys
// from here, the first key advancing by one per table made, so two tables never share
// keys and no table's keys can be guessed from outside.
//
// Thread rule: the seed is per thread (the engine's thread state keeps one hasher seed per
// calling thread); it is drawn from the random source the first time the thread asks and
// never shared.
#pragma once

#include <cstdint>

#include "motor/comun/hash.h"

namespace motor {

// Keys for `cuantas` tables made together: table i takes (k0 + i, k1).
ClavesDeHash claves_frescas(uint64_t cuantas = 1);

}  // namespace motor
