#include "motor/comun/json.h"

namespace motor {
namespace {

void escribir_control(std::string& d, unsigned char c) {
  static constexpr char hex[] = "0123456789abcdef";
  d += "\\u00";
  d.push_back(hex[c >> 4]);
  d.push_back(hex[c & 0xF]);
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

void escribir_texto_json(std::string& d, std::string_view t) {
  for (const char ch : t) {
    const auto c = static_cast<unsigned char>(ch);
    switch (c) {
      case '"': d += "\\\""; break;
      case '\\': d += "\\\\"; break;
      case '\t': d += "\\t"; break;
      case '\n': d += "\\n"; break;
      case '\r': d += "\\r"; break;
      default:
        if (c < 0x20) {
          escribir_control(d, c);
        } else {
          d.push_back(ch);
        }
    }
  }
}

void escribir_cadena_json(std::string& d, std::string_view t) {
  d.push_back('"');
  for (const char ch : t) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"') {
      d += "\\\"";
    } else if (c == '\\') {
      d += "\\\\";
    } else if (c < 0x20) {
      escribir_control(d, c);
    } else {
      d.push_back(ch);
    }
  }
  d.push_back('"');
}

}  // namespace motor
