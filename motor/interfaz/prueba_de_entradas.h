// Helpers for tests that drive the engine through its entry points: a fresh thread (so a
// test starts from untouched per-thread state), the text of an answer buffer, and the bytes
// of a text as an entry point takes them. Test code only.
#pragma once

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "motor/interfaz/motor.h"

namespace motor::prueba {

// Runs `f` on a thread of its own and waits for it.
template <typename F>
void en_un_hilo_nuevo(F f) {
  std::thread h(f);
  h.join();
}

// The text of an answer buffer, which is released; none for a null answer.
inline std::optional<std::string> tomar(uint8_t* r) {
  if (r == nullptr) return std::nullopt;
  uint32_t n = 0;
  std::memcpy(&n, r, 4);
  std::string texto(reinterpret_cast<const char*>(r) + 4, n);
  motor_liberar(r, int64_t{n} + 4);
  return texto;
}

inline const uint8_t* bytes(std::string_view s) { return reinterpret_cast<const uint8_t*>(s.data()); }

// The "output" string of the redaction answer for a text, as the JSON writes it (escapes
// kept); "<none>" when the answer has none.
inline std::string salida_tapada(std::string_view t) {
  const std::string json = tomar(motor_tapar(bytes(t), t.size())).value_or("");
  const size_t p = json.find("\"output\":\"");
  if (p == std::string::npos || json.size() < p + 12) return "<none>";
  return json.substr(p + 10, json.size() - 2 - (p + 10));
}

// The same on a thread of its own, so that no earlier text's names are known.
inline std::string salida_tapada_en_un_hilo_nuevo(std::string_view t) {
  std::string r;
  en_un_hilo_nuevo([&] { r = salida_tapada(t); });
  return r;
}

}  // namespace motor::prueba
