#include "motor/nucleo/llamada.h"

#include <atomic>

namespace motor {
namespace {

std::atomic<uint64_t> g_ultima_llamada{0};

}  // namespace

LlamadaDelMotor::LlamadaDelMotor() noexcept : numero(g_ultima_llamada.fetch_add(1, std::memory_order_relaxed) + 1) {}

}  // namespace motor
