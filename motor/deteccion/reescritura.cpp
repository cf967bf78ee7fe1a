/*
 * Applies sorted edits to a copy of a text in one pass, noting where each substitute lands, and
 * uses those notes to turn offsets of the copy back into offsets of the given text.
 * VueltaDeReescrituras sums the growth of the edits once, when built, so a lookup needs one search
 * and one subtraction. It only views the list of applied edits, which must outlive it. The fold
 * for comparing words stands apart and keeps no offsets.
 */
#include "motor/deteccion/reescritura.h"

#include <algorithm>

#include "motor/comun/utf8.h"

namespace motor {
namespace {

// The plain letter of a character of U+00AA-U+00FC under the title fold, or 0 to keep it.
char letra_sin_acento(char32_t c) noexcept {
  if (c == 0xAA) return 'a';
  if (c == 0xBA) return 'o';
  if (c < 0xC0 || c > 0xFC) return 0;
  // é (U+00E9) becomes É (U+00C9) and gives e; ÷ becomes ×, which no range below takes, so it is
  // kept.
  const char32_t b = c >= 0xE0 ? c - 0x20 : c;  // the capital of the same letter
  if (b <= 0xC4) return 'a';
  if (b == 0xC7) return 'c';
  if (b >= 0xC8 && b <= 0xCB) return 'e';
  if (b >= 0xCC && b <= 0xCF) return 'i';
  if (b == 0xD1) return 'n';
  if (b >= 0xD2 && b <= 0xD6) return 'o';
  if (b >= 0xD9 && b <= 0xDC) return 'u';
  return 0;
}

}  // namespace

TextoReescrito aplicar_reescrituras(std::string_view texto, std::span<const Reescritura> reescrituras) {
  TextoReescrito r;
  r.texto.reserve(texto.size() + 16);
  uint64_t cursor = 0;
  for (const Reescritura& e : reescrituras) {
    // An edit starting exactly at the cursor still applies, so adjacent edits both stand.
    if (e.inicio < cursor) continue;
    r.texto.append(texto.substr(cursor, e.inicio - cursor));
    // Noted before the append, while the copy's size is still the substitute's start.
    r.hechas.push_back({r.texto.size(), e.sustituto.size(), e.inicio, e.largo});
    r.texto += e.sustituto;
    cursor = e.inicio + e.largo;
  }
  // substr throws if its start lies past the end, hence the clamp.
  r.texto.append(texto.substr(std::min<uint64_t>(cursor, texto.size())));
  return r;
}

std::string plegar_sin_puntos(std::string_view texto) {
  std::string plegado;
  plegado.reserve(texto.size());
  for (size_t pos = 0, sig; pos < texto.size(); pos = sig) {
    const char32_t c = leer_caracter(texto, pos, &sig);
    if (c == U'.') continue;
    if (c >= U'A' && c <= U'Z') {
      plegado.push_back(static_cast<char>(c | 0x20));
    } else if (const char l = letra_sin_acento(c)) {
      plegado.push_back(l);
    } else {
      plegado.append(texto.substr(pos, sig - pos));
    }
  }
  return plegado;
}

VueltaDeReescrituras::VueltaDeReescrituras(std::span<const ReescrituraHecha> hechas) : hechas_(hechas) {
  diferencias_.reserve(hechas.size() + 1);
  int64_t d = 0;
  // Edits of 3 bytes to 2 and 6 to 5 give 0, -1, -2.
  diferencias_.push_back(d);
  for (const ReescrituraHecha& h : hechas) {
    d += static_cast<int64_t>(h.largo_nuevo) - static_cast<int64_t>(h.largo);
    diferencias_.push_back(d);
  }
}

uint64_t VueltaDeReescrituras::mapear(uint64_t s, bool es_fin) const noexcept {
  // Substitutes follow one another in the rewritten text, so only the last one that
  // starts before `s` can hold it.
  const auto primera = std::lower_bound(hechas_.begin(), hechas_.end(), s,
                                        [](const ReescrituraHecha& h, uint64_t v) { return h.inicio_nuevo < v; });
  const auto k = static_cast<size_t>(primera - hechas_.begin());
  if (k > 0) {
    const ReescrituraHecha& h = hechas_[k - 1];
    // An empty substitute never passes this test, as `s` is already past its start.
    if (s < h.inicio_nuevo + h.largo_nuevo) return es_fin ? h.inicio + h.largo : h.inicio;
  }
  // With two edits before it and a growth of -2, offset 12 goes back to 14.
  return static_cast<uint64_t>(static_cast<int64_t>(s) - diferencias_[k]);
}

uint64_t VueltaDeReescrituras::inicio(uint64_t s) const noexcept { return mapear(s, false); }
uint64_t VueltaDeReescrituras::fin(uint64_t e) const noexcept { return mapear(e, true); }

void VueltaDeReescrituras::devolver(std::vector<Tramo>& tramos) const noexcept {
  // Offsets change in place, so a second call would shift them again.
  for (Tramo& t : tramos) {
    t.inicio = inicio(t.inicio);
    t.fin = fin(t.fin);
  }
}

void VueltaDeReescrituras::devolver(ResultadoDeLasReglas& r) const noexcept {
  devolver(r.tramos);
  devolver(r.entradas_de_nombres);
  for (RangoDeBytes& rango : r.rangos_de_nombres_revisados) {
    rango.inicio = inicio(rango.inicio);
    rango.fin = fin(rango.fin);
  }
}

}  // namespace motor
