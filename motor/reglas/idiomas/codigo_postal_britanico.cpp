/*
 * Tries the token at k as a whole compact postcode first, and only then as an outward code joined
 * to the next token. Both ways share the inward-code test, and the returned end is a byte offset
 * into the text.
 */
#include "motor/reglas/idiomas/codigo_postal_britanico.h"

namespace motor {
namespace {

bool letra(char c) noexcept { return c >= 'A' && c <= 'Z'; }
bool cifra(char c) noexcept { return c >= '0' && c <= '9'; }
bool cifra_o_letra(char c) noexcept { return cifra(c) || letra(c); }

// 9AA: the inward code, or the last three bytes of a compact postcode.
bool codigo_interior(std::string_view w) noexcept {
  return w.size() >= 3 && cifra(w[w.size() - 3]) && letra(w[w.size() - 2]) && letra(w[w.size() - 1]);
}

// Reads w[0] before looking at the length, so the word must not be empty; the caller passes 5 to 7
// bytes.
bool compacto(std::string_view w) noexcept {
  if (!letra(w[0]) || !codigo_interior(w)) return false;
  switch (w.size()) {
    case 5: return cifra(w[1]);
    // The second byte picks the form: B338TH reads as A99, CR26XH as AA9.
    case 6: return cifra(w[1]) ? cifra_o_letra(w[2]) : letra(w[1]) && cifra(w[2]);
    case 7: return letra(w[1]) && cifra(w[2]) && cifra_o_letra(w[3]);
    default: return false;
  }
}

bool exterior(std::string_view w, std::string_view interior) noexcept {
  switch (w.size()) {
    case 2: return letra(w[0]) && cifra(w[1]);
    case 3:
      if (w == "GIR") return interior == "0AA";
      return letra(w[0]) && ((cifra(w[1]) && cifra_o_letra(w[2])) || (letra(w[1]) && cifra(w[2])));
    case 4: return letra(w[0]) && letra(w[1]) && cifra(w[2]) && cifra_o_letra(w[3]);
    default: return false;
  }
}

}  // namespace

CodigoPostalBritanico es_codigo_postal_britanico(std::string_view texto, std::span<const TramoDePalabra> fichas,
                                                size_t k) noexcept {
  const TramoDePalabra& f = fichas[k];
  const std::string_view w = texto.substr(f.inicio, f.fin - f.inicio);
  if (w.size() >= 5 && w.size() <= 7 && compacto(w)) return {true, f.fin};
  if (k + 1 >= fichas.size()) return {};
  const TramoDePalabra& g = fichas[k + 1];
  // Without the length test, the three-byte cut below would accept "SW1A 1AAB" as "SW1A 1AA".
  if (g.inicio != f.fin + 1 || texto[f.fin] != ' ' || g.fin - g.inicio != 3) return {};
  const std::string_view interior = texto.substr(g.inicio, 3);
  if (!codigo_interior(interior) || !exterior(w, interior)) return {};
  return {true, g.fin};
}

}  // namespace motor
