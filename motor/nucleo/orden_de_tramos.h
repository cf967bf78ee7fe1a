// Which span wins when candidates claim the same bytes. Every category has a one-byte
// priority; the span order sorts by it and then by confidence, length, code and start, and
// the overlap merge keeps spans in that order, so the first span in the order wins.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <span>
#include <vector>

#include "motor/nucleo/tramo.h"

namespace motor {

// The span order is asked at every comparison of the overlap steps' sorts and merges: its
// table and its keys are read in line there, not through a call.
namespace detalle_del_orden {
// Indexed by category code. Most categories share 60; the rows that stand out carry the
// overlaps that matter: bank and identity numbers over the looser kinds, a person (236)
// over an organisation (237) from outside, money amounts (231) lowest of all.
inline constexpr std::array<uint8_t, 256> kPrioridades = {
    // 0-15
    80, 80, 80, 80, 50, 87, 59, 80, 80, 80, 80, 88, 88, 88, 45, 82,
    // 16-31
    82, 82, 60, 60, 60, 50, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60,
    // 32-47
    60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60,
    // 48-63
    60, 50, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60,
    // 64-79
    60, 60, 50, 50, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60,
    // 80-95
    60, 60, 60, 50, 60, 60, 60, 60, 60, 60, 60, 50, 60, 60, 60, 50,
    // 96-111
    60, 60, 60, 60, 65, 65, 65, 60, 60, 60, 40, 60, 60, 60, 60, 60,
    // 112-127
    60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60,
    // 128-143
    60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 60, 80, 80,
    // 144-159
    80, 80, 80, 80, 80, 80, 80, 70, 80, 80, 70, 70, 50, 70, 70, 70,
    // 160-175
    70, 70, 70, 70, 68, 70, 72, 65, 65, 70, 72, 75, 66, 71, 76, 77,
    // 176-191
    72, 84, 79, 78, 70, 70, 79, 74, 78, 70, 70, 60, 79, 78, 74, 74,
    // 192-207
    70, 62, 79, 78, 77, 80, 78, 77, 72, 74, 79, 72, 70, 76, 76, 70,
    // 208-223
    80, 78, 70, 79, 78, 78, 70, 82, 81, 80, 75, 69, 72, 71, 60, 60,
    // 224-239
    60, 60, 60, 92, 85, 90, 88, 25, 40, 35, 64, 66, 62, 58, 55, 70,
    // 240-255
    30, 100, 95, 60, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};
}  // namespace detalle_del_orden

// The priority of a category code, higher wins; 0 for the unused codes 244-255.
inline uint8_t prioridad_de_categoria(uint8_t categoria) noexcept { return detalle_del_orden::kPrioridades[categoria]; }

// less: a goes before b. Keys in turn: priority (higher first), confidence (higher first),
// length (longer first), category code (smaller first), start (smaller first). `marca`
// takes no part, and the text is never looked at.
inline std::strong_ordering orden_de_tramos(const Tramo& a, const Tramo& b) noexcept {
  // Reversed operands where the larger value goes first.
  if (auto c = prioridad_de_categoria(b.categoria) <=> prioridad_de_categoria(a.categoria); c != 0) return c;
  if (auto c = b.confianza <=> a.confianza; c != 0) return c;
  if (auto c = (b.fin - b.inicio) <=> (a.fin - a.inicio); c != 0) return c;
  if (auto c = a.categoria <=> b.categoria; c != 0) return c;
  return a.inicio <=> b.inicio;
}

// Stable sort in the span order: spans equal in every key keep their input order.
void ordenar_tramos(std::span<Tramo> tramos);

// Stable sort by start, then end.
void ordenar_por_posicion(std::vector<Tramo>& tramos);

}  // namespace motor
