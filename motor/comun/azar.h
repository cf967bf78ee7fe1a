// The engine's one source of unpredictable bytes: the keys of hash tables and of a text
// list's fingerprints come from here. It is replaceable so a test can pin it and compare
// output byte for byte.
#pragma once

#include <cstddef>

namespace motor {

// Fills `largo` bytes. The default source is the system's (getrandom); it never fails
// short: a system that cannot give random bytes stops the engine.
void bytes_al_azar(void* destino, size_t largo);

using FuenteDeAzar = void (*)(void* destino, size_t largo);

// Replaces the process-wide source; null puts the system's back. For tests.
void poner_fuente_de_azar(FuenteDeAzar fuente) noexcept;

}  // namespace motor
