// The engine's stop for broken invariants: re-entry into per-thread state, an offset
// that is not on a character boundary, a stretch outside a built-in list. None of these
// can be caused by input; they mean the engine itself is wrong, so it stops at once
// rather than go on with state it can no longer trust.
#pragma once

namespace motor {

// Writes "motor: <motivo>" to standard error and aborts the process.
[[noreturn]] void parar_el_motor(const char* motivo) noexcept;

}  // namespace motor
