// Which span wins when candidates claim the same bytes. Every category has a one-byte
// priority; the span order sorts by it and then by confidence, length, code and start, and
// the overlap merge keeps spans in that order, so the first span in the order wins.
#pragma once

#include <compare>
#include <cstdint>
#include <span>
#include <vector>

#include "motor/nucleo/tramo.h"

namespace motor {

// The priority of a category code, higher wins; 0 for the unused codes 244-255.
uint8_t prioridad_de_categoria(uint8_t categoria) noexcept;

// less: a goes before b. Keys in turn: priority (higher first), confidence (higher first),
// length (longer first), category code (smaller first), start (smaller first). `marca`
// takes no part, and the text is never looked at.
std::strong_ordering orden_de_tramos(const Tramo& a, const Tramo& b) noexcept;

// Stable sort in the span order: spans equal in every key keep their input order.
void ordenar_tramos(std::span<Tramo> tramos);

// Stable sort by start, then end.
void ordenar_por_posicion(std::vector<Tramo>& tramos);

}  // namespace motor
