#include "motor/comun/json.h"

#include <cstring>

namespace motor {
namespace {

void escribir_control(std::string& d, unsigned char c) {
  static constexpr char hex[] = "0123456789abcdef";
  d += "\\u00";
  d.push_back(hex[c >> 4]);
  d.push_back(hex[c & 0xF]);
}

bool se_escapa(unsigned char c) noexcept { return c < 0x20 || c == '"' || c == '\\'; }

// Whether any of the eight bytes needs an escape: one below 0x20, a quote or a backslash
// (the exact tests for a zero byte and for a byte below a bound, a word at a time).
bool alguno_se_escapa(uint64_t w) noexcept {
  constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = 0x8080808080808080ULL;
  const auto hay_cero = [](uint64_t v) { return ((v - kUnos) & ~v & kAltos) != 0; };
  return ((w - kUnos * 0x20) & ~w & kAltos) != 0 || hay_cero(w ^ (kUnos * '"')) || hay_cero(w ^ (kUnos * '\\'));
}

// The first byte at or after `i` that needs an escape, or t.size(). Most text needs none, so
// eight bytes are passed over at once.
size_t siguiente_a_escapar(std::string_view t, size_t i) noexcept {
  for (; i + 8 <= t.size(); i += 8) {
    uint64_t w;
    std::memcpy(&w, t.data() + i, 8);
    if (alguno_se_escapa(w)) break;
  }
  while (i < t.size() && !se_escapa(static_cast<unsigned char>(t[i]))) ++i;
  return i;
}

// The two answer forms differ only in the tab, line feed and carriage return: short escapes,
// or \u00xx as every other control character.
void escribir_escapado(std::string& d, std::string_view t, bool escapes_cortos) {
  // Runs of bytes that need no escape are appended whole: a per-byte push_back costs a
  // capacity check each and dominates on long outputs.
  size_t corrido = 0;
  for (size_t i = siguiente_a_escapar(t, 0); i < t.size(); i = siguiente_a_escapar(t, i + 1)) {
    const auto c = static_cast<unsigned char>(t[i]);
    d.append(t.data() + corrido, i - corrido);
    corrido = i + 1;
    if (c == '"') {
      d += "\\\"";
    } else if (c == '\\') {
      d += "\\\\";
    } else if (escapes_cortos && c == '\t') {
      d += "\\t";
    } else if (escapes_cortos && c == '\n') {
      d += "\\n";
    } else if (escapes_cortos && c == '\r') {
      d += "\\r";
    } else {
      escribir_control(d, c);
    }
  }
  d.append(t.data() + corrido, t.size() - corrido);
}

}  // namespace

void escribir_numero_json(std::string& d, uint64_t n) {
  char cifras[20];
  int k = 0;
  do {
    cifras[k++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0);
  while (k > 0) d.push_back(cifras[--k]);
}

void escribir_texto_json(std::string& d, std::string_view t) { escribir_escapado(d, t, true); }

size_t largo_de_texto_json(std::string_view t) noexcept {
  size_t n = t.size();
  for (size_t i = siguiente_a_escapar(t, 0); i < t.size(); i = siguiente_a_escapar(t, i + 1)) {
    const auto c = static_cast<unsigned char>(t[i]);
    n += (c == '"' || c == '\\' || c == '\t' || c == '\n' || c == '\r') ? 1 : 5;
  }
  return n;
}

void escribir_cadena_json(std::string& d, std::string_view t) {
  d.push_back('"');
  escribir_escapado(d, t, false);
  d.push_back('"');
}

}  // namespace motor
