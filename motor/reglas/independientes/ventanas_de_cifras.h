// Phrase walks over stretches of digits. A walk (motor/reglas/frases/ventanas_de_frases.h)
// reads the 60 characters (or, for `frase_de_tabla_antes`, the 48 counted ones) before a
// position as tokens of a-z and 0-9; only ASCII letters, bytes from 0x80 and '#' (read as
// "number") give it anything but digits. Where the bytes before a position hold none of
// them (nor, to keep the test to a few operations on eight bytes at once, any other byte
// from 0x40), every token the walk can try is digits alone, and a table with no phrase
// whose last word opens with a digit (its first-byte filter, which the walk itself asks of
// every run, says so) matches nothing there. A long list of numbers asks a walk at each of
// its words; these two tests let the rules skip those walks and keep their answers.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string_view>

#include "motor/datos/listas_veladas.h"
#include "motor/nucleo/pasada_de_las_reglas.h"
#include "motor/texto/formas_de_palabras.h"
#include "motor/texto/huellas.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {

// Whether no phrase of the table ends in a word opening with an ASCII digit.
inline bool ninguna_frase_acaba_en_cifra(const TablaDeFrases& t) noexcept {
  static_assert('0' / 64 == '9' / 64);
  return ((t.iniciales['0' / 64] >> ('0' % 64)) & 0x3FFu) == 0;
}
inline bool ninguna_frase_acaba_en_cifra(std::span<const TablaDeFrases* const> tablas) noexcept {
  for (const TablaDeFrases* t : tablas)
    if (!ninguna_frase_acaba_en_cifra(*t)) return false;
  return true;
}

// Whether the bytes a walk reads before a position give it digit tokens alone. The answer
// comes from a stretch of the text read once, front to back, as the positions asked go
// forward; a position behind that stretch is read on its own, which is dearer but no less
// exact.
class CifrasAntes {
 public:
  // Wider than the walk's 60 characters, which over ASCII bytes are 60 bytes.
  static constexpr size_t kVentana = 64;

  // With `retornos`, a carriage return keeps a stretch from being bare too: the 48-character
  // walk does not count it, so only without one is its window within the stretch.
  explicit CifrasAntes(std::string_view texto, bool retornos = false) noexcept
      : texto_(texto), retorno_(retornos ? '\r' : '#') {}

  bool solo_cifras_antes(size_t posicion) noexcept {
    // Most places asked about in prose have a letter among the eight bytes before them: the
    // answer is then read there alone, and the stretch is left to the places that need it.
    if (posicion >= 8 && ultima_en(posicion - 8, posicion, true) != 0) return false;
    const size_t desde = posicion > kVentana ? posicion - kVentana : 0;
    if (posicion > mirado_) {
      if (desde > mirado_) {
        // The bytes skipped are never known: the stretch starts again.
        continuo_ = mirado_ = desde;
        ultima_ = 0;
      }
      // The eight bytes before the place, just read, give nothing: only the new bytes before
      // them are read, which along a list of numbers are the one or two after the last place.
      // A block that reaches back past the bytes already read finds nothing newer there than
      // what is known, or a true byte before the stretch: either keeps the answers below.
      const size_t hasta = posicion >= 8 ? std::max(mirado_, posicion - 8) : posicion;
      if (hasta > mirado_)
        if (const size_t u = ultima_en(mirado_, hasta, hasta - mirado_ <= 2); u > ultima_) ultima_ = u;
      mirado_ = posicion;
    }
    if (desde >= continuo_ && ultima_ <= desde) return true;
    if (ultima_ > desde && ultima_ <= posicion) return false;
    return ultima_en(desde, posicion, true) == 0;
  }

 private:
  // One past the last byte of [desde, hasta) that gives letters, 0 for none; eight bytes at
  // a time where the text has them. Not `exacta`, the last block may start before `desde`,
  // and what it finds there is a byte before `desde`.
  size_t ultima_en(size_t desde, size_t hasta, bool exacta) const noexcept {
    size_t p = hasta;
    if constexpr (std::endian::native == std::endian::little) {
      constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = 0x8080808080808080ULL;
      while (p >= desde + 8 || (!exacta && p > desde && p >= 8)) {
        uint64_t ocho;
        std::memcpy(&ocho, texto_.data() + p - 8, 8);
        // Bytes from 0x40 have bit 6 or 7 set. A '#' makes its byte of `x` zero; the borrow
        // of that subtraction may mark bytes above it too, which places the last one a few
        // bytes too late: a stretch then only looks less bare than it is.
        const uint64_t x = ocho ^ (kUnos * '#');
        uint64_t dan = ((ocho | (ocho << 1)) & kAltos) | ((x - kUnos) & ~x & kAltos);
        if (retorno_ != '#') {
          const uint64_t y = ocho ^ (kUnos * '\r');
          dan |= (y - kUnos) & ~y & kAltos;
        }
        if (dan != 0) return p - 8 + static_cast<size_t>(63 - std::countl_zero(dan)) / 8 + 1;
        p -= 8;
      }
    }
    for (; p > desde; --p)
      if (da_letras(texto_[p - 1])) return p;
    return 0;
  }

  bool da_letras(char c) const noexcept {
    const auto b = static_cast<unsigned char>(c);
    return b >= 0x40 || b == '#' || c == retorno_;
  }

  std::string_view texto_;
  char retorno_;  // '\r' when it counts, else '#' again
  size_t continuo_ = 0;  // the stretch [continuo_, mirado_) is read
  size_t mirado_ = 0;
  size_t ultima_ = 0;  // one past the stretch's last byte that gives letters (or a little past it); 0 for none
};

// The last token a walk before word i of a run reads, when it is the word before, digits
// alone between white space, and one the walk cannot drop: digits open no dictionary word,
// and the fillers that open with a digit are read once, by digit and length, the first
// time they are needed. The walk then tries only the runs that end at that word, and a
// table whose first-byte and length filters turn it away matches nothing there. A run of
// digit groups asks a walk at most of its groups, each after another group.
class CifrasDeLaPalabraAnterior {
 public:
  // The byte length of that word, 0 when the walk's last token may be anything else.
  size_t largo(const PasadaDeLasReglas& p, size_t i) {
    if (i == 0 || p.formas.size() != p.palabras.size() || !forma_solo_de_cifras(p.formas[i - 1])) return 0;
    const TramoDePalabra a = p.palabras[i - 1];
    const size_t inicio = p.palabras[i].inicio;
    const size_t largo = a.fin - a.inicio;
    if (largo > 8 || inicio - a.fin > 4) return 0;
    for (size_t q = a.fin; q < inicio; ++q)
      if (p.texto[q] != ' ') return 0;
    if (a.inicio > 0) {
      const char antes = p.texto[a.inicio - 1];
      if (antes != ' ' && antes != '\n' && antes != '\t') return 0;
    }
    if (!leidos_) leer_los_rellenos();
    return ((rellenos_[p.texto[a.inicio] - '0'] >> largo) & 1) == 0 ? largo : 0;
  }

  // Whether the walk before word i finds no phrase of `tabla` for the reason above.
  bool sin_frase(const PasadaDeLasReglas& p, size_t i, const TablaDeFrases& tabla) {
    const size_t n = largo(p, i);
    if (n == 0) return false;
    const auto b = static_cast<unsigned char>(p.texto[p.palabras[i - 1].inicio]);
    return ((tabla.iniciales[b / 64] >> (b % 64)) & 1) == 0 || ((tabla.largos >> n) & 1) == 0;
  }

 private:
  [[gnu::noinline]] void leer_los_rellenos() {
    for (const ListaVelada* lista : {&datos::rellenos_sueltos, &datos::colas_de_relleno})
      alguna_entrada_velada(*lista, [this](std::string_view e) {
        if (!e.empty() && es_cifra_ascii(e[0])) rellenos_[e[0] - '0'] |= uint64_t{1} << std::min<size_t>(e.size(), 63);
        return false;
      });
    leidos_ = true;
  }

  std::array<uint64_t, 10> rellenos_{};  // by first digit, bit n: a filler of n bytes
  bool leidos_ = false;
};

}  // namespace motor
