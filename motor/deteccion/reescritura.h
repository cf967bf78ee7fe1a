// Rewriting a copy of a text before the rules read it, and carrying the rules' offsets
// back to the text as given. The identifier scan spells out ligatures and drops gender
// endings, the look-alike pass writes Latin letters for Greek and Cyrillic ones; both
// hand their edits here and map what the rules found with the edits that were applied.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/deteccion/deteccion.h"

namespace motor {

// One pending edit of the given text: `largo` bytes from `inicio` give way to
// `sustituto` (empty: the bytes are deleted).
struct Reescritura {
  uint64_t inicio = 0;
  uint64_t largo = 0;
  std::string sustituto;
};

// One applied edit: the substitute lies at [inicio_nuevo, inicio_nuevo + largo_nuevo) of
// the rewritten text and stands for [inicio, inicio + largo) of the given one.
struct ReescrituraHecha {
  uint64_t inicio_nuevo = 0;
  uint64_t largo_nuevo = 0;
  uint64_t inicio = 0;
  uint64_t largo = 0;
  bool operator==(const ReescrituraHecha&) const = default;
};

struct TextoReescrito {
  std::string texto;
  std::vector<ReescrituraHecha> hechas;  // in the order of the rewritten text
};

// Applies `reescrituras` (sorted by `inicio`) to `texto`. An edit that starts before the
// end of one already applied overlaps it and is dropped, so of two overlapping edits the
// one that starts later gives way.
// REQUIRES: every edit lies inside the text, on character boundaries.
TextoReescrito aplicar_reescrituras(std::string_view texto, std::span<const Reescritura> reescrituras);

// The fold under which courtesy titles and bracket stems are compared: dots dropped, the
// Latin-1 accented letters (and ª, º) to their plain small letter, A-Z to a-z; every other
// character as it is (Å, Æ, Ø, Ý and other scripts included).
std::string plegar_sin_puntos(std::string_view texto);

// Offsets of a rewritten text read back in the text it was made from. A start inside a
// substitute goes to the start of the bytes it replaced, an end inside one to their end,
// so a span never covers part of an edit. Each lookup is a binary search.
class VueltaDeReescrituras {
 public:
  explicit VueltaDeReescrituras(std::span<const ReescrituraHecha> hechas);

  uint64_t inicio(uint64_t s) const noexcept;
  uint64_t fin(uint64_t e) const noexcept;

  // Both ends of every span, of every name entry and of every reviewed range.
  void devolver(ResultadoDeLasReglas& r) const noexcept;
  void devolver(std::vector<Tramo>& tramos) const noexcept;

 private:
  // The first edit whose substitute starts at or after `s`, and the edit before it when
  // `s` lies strictly inside its substitute.
  uint64_t mapear(uint64_t s, bool es_fin) const noexcept;

  std::span<const ReescrituraHecha> hechas_;
  std::vector<int64_t> diferencias_;  // growth of the text before edit k, one more than the edits
};

}  // namespace motor
