// How the process keeps the memory one call of the engine frees.
#pragma once

namespace motor {

// From the first call on, the memory a call frees stays with the process for the next one
// instead of going back to the system at the end of each: the allocator's own rule hands
// every large buffer back and every later call pays for fresh pages again, a cost that
// grows faster than the text (a 200 KB selection touches tens of megabytes). Buffers of
// 32 MiB or more are still mapped apart and given back at once, and at most 64 MiB of free
// memory is kept at the heap's end. A host that tunes the allocator itself (a malloc entry in
// GLIBC_TUNABLES) keeps its own rule. Once per process; the later calls do nothing.
void conservar_la_memoria_entre_llamadas() noexcept;

}  // namespace motor
