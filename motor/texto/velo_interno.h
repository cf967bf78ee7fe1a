// The inside of `desvelar_texto` and of the lookups, open to the tests: where the plain
// bytes live, how many heap scratch buffers and list indexes were made, and the walk the
// indexed lookup replaces are promises that no caller can see through the public entry
// points, so they are exposed here and nowhere else.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "motor/texto/velo.h"

namespace motor::velo_interno {

// Unveils datos[desde, desde + largo) into `borrador` (at least `largo` bytes), hands the
// text to `receptor` and wipes the used bytes before returning, even if `receptor` throws.
// REQUIRES: the stretch lies inside `datos`.
void desvelar_en(EstadoDelVelo& estado, std::span<const uint8_t> datos, uint64_t desde, uint64_t largo,
                 uint8_t* borrador, ReceptorDeDesvelado receptor, void* destino);

// How many heap scratch buffers `desvelar_texto` has taken in this process, all threads.
uint64_t borradores_en_el_monton() noexcept;

// The lookup by walking every entry of the probe's length in list order: what a record
// without a cache gets, and what the indexed lookup must always agree with.
std::optional<uint64_t> buscar_recorriendo(const ListaVelada& lista, std::string_view palabra) noexcept;

// How many list indexes have been made in this process, all threads.
uint64_t indices_hechos_en_el_proceso() noexcept;

}  // namespace motor::velo_interno
