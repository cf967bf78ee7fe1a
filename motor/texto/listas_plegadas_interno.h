// The inside of the folded lookups, open to the tests: which route a key took (stack or
// heap) and how many folded copies were made are promises no answer can show.
#pragma once

#include <cstdint>

namespace motor::listas_plegadas_interno {

// How many keys, in this process and on all threads, were too long for the stack buffer of
// each folded lookup and were folded again on the heap.
uint64_t claves_plegadas_en_el_monton() noexcept;
uint64_t claves_de_registro_en_el_monton() noexcept;

// How many folded copies of deferred lists this process has made.
uint64_t copias_plegadas_hechas() noexcept;

}  // namespace motor::listas_plegadas_interno
