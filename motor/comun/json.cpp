#include "motor/comun/json.h"

namespace motor {
namespace {

void escribir_control(std::string& d, unsigned char c) {
  static constexpr char hex[] = "0123456789abcdef";
  d += "\\u00";
  d.push_back(hex[c >> 4]);
  d.push_back(hex[c & 0xF]);
}

// The two answer forms differ only in the tab, line feed and carriage return: short escapes,
// or \u00xx as every other control character.
void escribir_escapado(std::string& d, std::string_view t, bool escapes_cortos) {
  // Runs of bytes that need no escape are appended whole: a per-byte push_back costs a
  // capacity check each and dominates on long outputs.
  size_t corrido = 0;
  for (size_t i = 0; i < t.size(); ++i) {
    const auto c = static_cast<unsigned char>(t[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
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
  for (const char ch : t) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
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
