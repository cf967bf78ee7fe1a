// The one funnel every entry point's work runs through: nothing thrown below the boundary
// may cross it, so the only catch-all of the engine lives here and turns whatever escaped
// into the entry point's designed empty answer.
#pragma once

#include <utility>

namespace motor {

template <typename R, typename F>
R en_la_frontera(R vacio, F&& trabajo) noexcept {
  try {
    return std::forward<F>(trabajo)();
  } catch (...) {
    return vacio;
  }
}

}  // namespace motor
