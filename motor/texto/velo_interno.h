// The inside of `desvelar_texto`, open to the tests: where the plain bytes live and how
// many heap scratch buffers were taken are the two promises of the unveiling routine that
// no caller can see through its callback, so they are exposed here and nowhere else.
#pragma once

#include <cstdint>
#include <span>

#include "motor/texto/velo.h"

namespace motor::velo_interno {

// Unveils datos[desde, desde + largo) into `borrador` (at least `largo` bytes), hands the
// text to `receptor` and wipes the used bytes before returning, even if `receptor` throws.
// REQUIRES: the stretch lies inside `datos`.
void desvelar_en(EstadoDelVelo& estado, std::span<const uint8_t> datos, uint64_t desde, uint64_t largo,
                 uint8_t* borrador, ReceptorDeDesvelado receptor, void* destino);

// How many heap scratch buffers `desvelar_texto` has taken in this process, all threads.
uint64_t borradores_en_el_monton() noexcept;

}  // namespace motor::velo_interno
