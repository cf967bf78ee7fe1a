// Span choice, span trimming and spacing tests: what the overlap settlement, the cuts around
// markers already in a text and many recognisers share about spans. Which span of a cluster
// survives, what is left of a span cut around a marker, whether a span stands on word
// boundaries or a position opens a phrase, whether a capitalised word can be part of a name,
// and whether a gap matches a literal in which spaces of any width count as a space.
//
// Offsets are bytes into valid UTF-8 text, on character boundaries, `fin` exclusive.
// Every routine is pure apart from the lists it appends to; the built-in tables are constant.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/tramo.h"
#include "motor/reglas/reconocedores/palabras_de_nombre_propio.h"
#include "motor/texto/pruebas_de_caracteres.h"

namespace motor {

// Bits of the byte-mark buffer of one settlement, one byte per byte of the segment.
inline constexpr uint8_t kMarcaCubierta = 1;  // covered by an accepted span
inline constexpr uint8_t kMarcaInterior = 2;  // covered, and not the first byte of that span
inline constexpr uint8_t kMarcaVacia = 4;     // an accepted empty span sits here

// Settles one cluster of overlapping spans against the marks left by earlier clusters: the
// spans are taken in the span order (priority, confidence, length, code, start) and each one
// that claims no byte already covered, and swallows no accepted empty span, is appended to
// `salida` and marks its bytes. `marcas` covers the segment that starts at text offset
// `inicio_del_segmento` (the caller sizes it to the range plus one and zeroes it once for all
// clusters). `grupo` is left empty.
void elegir_tramos_por_prioridad(std::vector<Tramo>& grupo, std::vector<Tramo>& salida, std::span<uint8_t> marcas,
                                 uint64_t inicio_del_segmento);
// The same choice for a cluster settled on its own, with no earlier marks: each span is
// held against the spans of the cluster accepted before it, not against a buffer of bytes,
// so a short cluster costs neither the buffer's clearing nor its writing.
// REQUIRES: every span has inicio <= fin; the cluster is short (the test is quadratic).
void elegir_tramos_de_grupo_suelto(std::vector<Tramo>& grupo, std::vector<Tramo>& salida);

// A piece of `origen` left between markers: trimmed of white space and appended with the
// attributes of `origen`, unless it holds no letter and no digit.
void recortar_trozo_de_tramo(std::string_view texto, uint64_t inicio, uint64_t fin, const Tramo& origen,
                             std::vector<Tramo>& salida);

// A piece of an outside span left between markers: narrowed to the stretch from its first to
// its last word (letters, digits, dots) that is neither a title nor an edge word, and appended
// with the given attributes; nothing when no such word remains.
void recortar_tramo_externo(std::string_view texto, uint64_t inicio, uint64_t fin, uint8_t categoria,
                            uint8_t confianza, uint8_t marca, std::vector<Tramo>& salida);

// Whether the first character past the spaces, hyphens, dots and no-break or narrow spaces
// around a number, going back from `pos` (atras) or forward from it, is an ASCII digit.
// The same walk read character by character, for a walk whose next byte is past ASCII.
bool cifra_tras_uniones_no_ascii(std::string_view texto, size_t pos, bool atras) noexcept;
inline bool cifra_tras_uniones(std::string_view texto, size_t pos, bool atras) noexcept {
  // An ASCII byte, nearly every one the walk meets, is a character of its own and is told by
  // its value: a space, hyphen or dot goes on, any other ends the walk. No character past
  // ASCII is an ASCII digit, but some join, so from the first such byte on it is read in full.
  const auto* b = reinterpret_cast<const unsigned char*>(texto.data());
  if (atras) {
    for (; pos > 0; --pos) {
      const unsigned char x = b[pos - 1];
      if (x >= 0x80) return cifra_tras_uniones_no_ascii(texto, pos, true);
      if (x != ' ' && x != '-' && x != '.') return x >= '0' && x <= '9';
    }
    return false;
  }
  for (; pos < texto.size(); ++pos) {
    const unsigned char x = b[pos];
    if (x >= 0x80) return cifra_tras_uniones_no_ascii(texto, pos, false);
    if (x != ' ' && x != '-' && x != '.') return x >= '0' && x <= '9';
  }
  return false;
}

// Whether [inicio, fin) stands alone: no letter or digit touches either end, and no ASCII digit
// continues it across spaces, hyphens and dots (a number is not one piece of a longer number).
bool es_limite_de_palabra(std::string_view texto, uint64_t inicio, uint64_t fin) noexcept;

}  // namespace motor
