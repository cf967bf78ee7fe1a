// What the stages that learn from the person spans of a list (palabras_aprendidas.cpp,
// formas_cortas.cpp) tell about a span before they read its name: whether the list held it
// already, and whether its name is of one piece.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <vector>

#include "motor/comun/utf8.h"
#include "motor/nucleo/tramo.h"
#include "motor/texto/primeros_ocho_bytes.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

// The marks `CopiasPorInicio` leaves by start, kept by a reading of the text for the stages
// that learn from its spans one after another, each stage in a round of its own. While the
// person spans are few for the text, the marks are an open table by start: a slot of an
// earlier round stands for nothing and is a free one, so the table is cleared once per
// reading rather than once per stage, and no page of the text's length is cleared and mapped
// for a list with a few names. A list whose spans would need a table of more than a quarter
// of the bytes of one key per byte of the text has the keys by byte instead, of which each
// round clears the ones the round before set: a list holds far fewer starts than the text
// bytes.
struct MarcasDeCopias {
  struct Ranura {
    uint32_t inicio = 0;
    uint32_t marca = 0;  // the round, then the key of the last span seen at `inicio`; 0: free
  };
  std::vector<Ranura> ranuras;     // at most half held by the last round; empty once by byte
  std::vector<uint16_t> por_byte;  // the key of the last span seen at each start, 0: none
  std::vector<uint32_t> puestos;   // the starts of `por_byte` with a key, each once
  uint32_t vuelta = 0;             // the last round opened
  size_t ocupadas = 0;             // the slots the last round holds
  size_t bytes = 0;                // the text's bytes the last round was opened for
  // Within a post-pass, whose stages append to one list: the answers of the last round, by
  // span of that list, when it kept them, for the next stage to go on with that round past
  // them instead of asking the same spans again.
  bool en_una_pasada = false;
  bool seguible = false;
  std::vector<uint8_t> de_la_vuelta;
};

// The person spans of a list met again: the list holds the same span several times over, and
// a copy teaches nothing its first time did not. The last span seen at each start is kept,
// which catches the copies without hashing a span's text; a span too long for the key, or
// starting past the table's 32-bit starts, is never taken for a copy.
class CopiasPorInicio {
 public:
  explicit CopiasPorInicio(size_t bytes) : marcas_(propias_) { empezar(bytes); }
  // With the marks of a reading, whose earlier rounds this one does not see.
  CopiasPorInicio(MarcasDeCopias& marcas, size_t bytes) : marcas_(marcas) { empezar(bytes); }
  // The same, keeping its answers for the first `tramos` spans of the list for the next stage
  // of the post-pass (`Siguiendo`), when there is one.
  CopiasPorInicio(MarcasDeCopias& marcas, size_t bytes, size_t tramos) : marcas_(marcas) {
    empezar(bytes);
    if (!marcas_.en_una_pasada) return;
    marcas_.de_la_vuelta.assign(tramos, 0);
    marcas_.seguible = true;
  }
  // Going on with the round the post-pass's last stage kept the answers of, over the same list
  // of `tramos` spans, grown since: its spans are answered as they were, and the later ones
  // against the marks it left. A new round when none was kept, or for a shorter list.
  struct Siguiendo {};
  CopiasPorInicio(MarcasDeCopias& marcas, size_t bytes, size_t tramos, Siguiendo) : marcas_(marcas) {
    if (!marcas_.en_una_pasada || !marcas_.seguible || bytes != marcas_.bytes || tramos < marcas_.de_la_vuelta.size()) {
      empezar(bytes);
      return;
    }
    marcas_.seguible = false;
    bytes_ = bytes;
    vuelta_ = marcas_.vuelta;
    sabidas_ = marcas_.de_la_vuelta.size();
  }
  // `es_copia` of the span at `i` of the list, answered as the kept round did for its spans,
  // and kept for the next stage while the round keeps its answers.
  [[gnu::always_inline]] bool es_copia_en(size_t i, const Tramo& t) {
    if (i < sabidas_) return marcas_.de_la_vuelta[i] != 0;
    const bool copia = es_copia(t);
    if (marcas_.seguible && i < marcas_.de_la_vuelta.size()) marcas_.de_la_vuelta[i] = copia ? 1 : 0;
    return copia;
  }
  CopiasPorInicio(const CopiasPorInicio&) = delete;
  CopiasPorInicio& operator=(const CopiasPorInicio&) = delete;
  // Whether the span is the one last seen at its start; it is from now on. Asked of every
  // person span of a list: in line.
  [[gnu::always_inline]] bool es_copia(const Tramo& t) {
    const uint64_t largo = t.fin - t.inicio;
    if (t.inicio >= bytes_ || t.fin < t.inicio || largo >= (uint64_t{1} << 13) || t.inicio > UINT32_MAX) return false;
    // What a span teaches depends on its bounds and on whether its flag is 0, 1 or another.
    const auto clave = static_cast<uint16_t>((largo << 2 | (t.marca < 2 ? t.marca : 2)) + 1);
    if (marcas_.por_byte.empty() && 2 * (marcas_.ocupadas + 1) > marcas_.ranuras.size()) crecer();
    if (!marcas_.por_byte.empty()) {
      uint16_t& m = marcas_.por_byte[t.inicio];
      if (m == clave) return true;
      if (m == 0) marcas_.puestos.push_back(static_cast<uint32_t>(t.inicio));
      m = clave;
      return false;
    }
    const uint32_t marca = vuelta_ << 16 | clave;
    MarcasDeCopias::Ranura& r = ranura_de(static_cast<uint32_t>(t.inicio));
    if (de_esta_vuelta(r)) {
      if (r.marca == marca) return true;
    } else {
      r.inicio = static_cast<uint32_t>(t.inicio);
      ++marcas_.ocupadas;
    }
    r.marca = marca;
    return false;
  }

 private:
  // A key is never 0, nor a round: a cleared mark is no span's. The rounds start again, the
  // marks cleared, before they outgrow their 16 bits.
  void empezar(size_t bytes) {
    bytes_ = bytes;
    marcas_.ocupadas = 0;
    marcas_.seguible = false;
    marcas_.bytes = bytes;
    if (!marcas_.por_byte.empty()) {
      if (marcas_.por_byte.size() < bytes) {
        marcas_.por_byte.assign(bytes, 0);
      } else {
        for (const uint32_t p : marcas_.puestos) marcas_.por_byte[p] = 0;
      }
      marcas_.puestos.clear();
      return;
    }
    if (marcas_.vuelta >= 0xFFFF) {
      std::fill(marcas_.ranuras.begin(), marcas_.ranuras.end(), MarcasDeCopias::Ranura{});
      marcas_.vuelta = 0;
    }
    vuelta_ = ++marcas_.vuelta;
  }
  bool de_esta_vuelta(const MarcasDeCopias::Ranura& r) const noexcept { return r.marca >> 16 == vuelta_; }
  // The slot of this round that holds the start, or the first free one from its place: a
  // round's slots are never freed within it, so none of them stands past a free slot on the
  // way to the start it holds.
  [[gnu::always_inline]] MarcasDeCopias::Ranura& ranura_de(uint32_t inicio) noexcept {
    const size_t mascara = marcas_.ranuras.size() - 1;
    for (size_t k = lugar(inicio) & mascara;; k = (k + 1) & mascara) {
      MarcasDeCopias::Ranura& r = marcas_.ranuras[k];
      if (!de_esta_vuelta(r) || r.inicio == inicio) return r;
    }
  }
  static size_t lugar(uint32_t inicio) noexcept {
    const uint64_t h = uint64_t{inicio} * 0x9E3779B97F4A7C15ULL;
    return static_cast<size_t>(h ^ (h >> 32));
  }
  // The table doubled, only this round's marks carried over; or, when it would grow too large
  // for the text, those marks as keys by byte.
  [[gnu::noinline]] void crecer() {
    const size_t ranuras = marcas_.ranuras.empty() ? 64 : 2 * marcas_.ranuras.size();
    std::vector<MarcasDeCopias::Ranura> viejas;
    viejas.swap(marcas_.ranuras);
    // Past a quarter of the bytes of the keys by byte, a table is dearer to ask and to grow
    // than those keys are to clear at each round.
    if (4 * ranuras * sizeof(MarcasDeCopias::Ranura) > bytes_ * sizeof(uint16_t)) {
      marcas_.por_byte.assign(bytes_, 0);
      marcas_.puestos.clear();
      for (const MarcasDeCopias::Ranura& v : viejas)
        if (de_esta_vuelta(v)) {
          marcas_.por_byte[v.inicio] = static_cast<uint16_t>(v.marca);
          marcas_.puestos.push_back(v.inicio);
        }
      return;
    }
    marcas_.ranuras.resize(ranuras);
    for (const MarcasDeCopias::Ranura& v : viejas)
      if (de_esta_vuelta(v)) ranura_de(v.inicio) = v;
  }
  MarcasDeCopias propias_;
  MarcasDeCopias& marcas_;
  size_t bytes_ = 0;
  uint32_t vuelta_ = 0;
  size_t sabidas_ = 0;  // the spans of the list answered by the round gone on with
};

// Whether two texts are equal, told apart by their length and first byte before they are
// compared whole: the names of spans side by side mostly differ there.
inline bool iguales(std::string_view a, std::string_view b) noexcept {
  return a.size() == b.size() && (a.empty() || (a[0] == b[0] && std::memcmp(a.data(), b.data(), a.size()) == 0));
}

// How many of the eight bytes at `d` are sure to part no pieces (ASCII past the blank, not a
// comma) before the first that may, 8 when all are. The high bit of each byte is set aside
// first, so that no byte carries into the next.
inline size_t corrientes_de_ocho(const char* d) noexcept {
  constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = 0x8080808080808080ULL;
  const uint64_t ocho = ocho_bytes_en(d);
  const uint64_t bajos = ocho & ~kAltos;
  const uint64_t pasado_el_blanco = bajos + kUnos * (0x80 - 0x21);
  const uint64_t no_coma = (bajos ^ kUnos * ',') + kUnos * 0x7F;
  const uint64_t otros = ~(pasado_el_blanco & no_coma & ~ocho) & kAltos;
  return otros == 0 ? 8 : static_cast<size_t>(std::countr_zero(otros)) / 8;
}

// Whether the text is one piece between white space and commas (por_piezas_entre_comas): a
// name of one piece holds no two words to learn, and is not numbered.
inline bool de_una_pieza(std::string_view s) noexcept {
  for (size_t pos = 0, sig; pos < s.size(); pos = sig) {
    for (size_t n; pos + 8 <= s.size(); pos += n)
      if ((n = corrientes_de_ocho(s.data() + pos)) < 8) {
        pos += n;
        break;
      }
    while (pos < s.size() && static_cast<unsigned char>(s[pos]) > 0x20 && static_cast<unsigned char>(s[pos]) < 0x80 &&
           s[pos] != ',')
      ++pos;
    if (pos >= s.size()) break;
    if (s[pos] == ' ' || s[pos] == ',') return false;
    const char32_t c = leer_caracter(s, pos, &sig);
    if (es_espacio(c)) return false;
  }
  return true;
}

}  // namespace motor
