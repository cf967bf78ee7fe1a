// The document-level pass: what the run found once is covered wherever the text says it
// again. Person names and telephone numbers found are searched through the whole text; the
// other entity texts to clean or suggest, the acronyms the text defines for organisations
// ("Tecnologías Avanzadas S.L. (TASL)") and the short names and aliases derived from its
// parties are gathered and spread in one walk over the folded text, where an occurrence may
// absorb the spans it overlaps into one span of the gathered name's category.
//
// The stage's entry, `pasada_de_documento`, is declared in etapas.h; these are its parts.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/deteccion/deteccion.h"
#include "motor/nucleo/tramo.h"

namespace motor {

// A gathered name: an entity's text, an acronym or a derived short name. The text is a view
// of the document or of a list the caller keeps for as long as the names are read.
struct NombreReunido {
  std::string_view texto;
  uint8_t categoria = 0;
  uint8_t confianza = 0;
};

// One span in place of the spans it overlaps: [inicio, fin) is the union.
struct Absorcion {
  uint64_t inicio = 0;
  uint64_t fin = 0;
  uint8_t categoria = 0;
  uint8_t confianza = 0;
  std::vector<size_t> absorbidos;  // positions in the span list, in list order
};

struct ExtensionDeNombres {
  std::vector<Absorcion> absorciones;
  std::vector<Tramo> otras;  // pieces of categories other than person
};

// The gathered names' occurrences that read as the same name (word bounds, capitals where the
// name has them, no repeat of the occurrence just before), cut at line breaks into pieces.
// `cubierto` is one byte a text byte, 1 where a span of `tramos` lies. Person pieces are
// appended to `personas`.
ExtensionDeNombres extender_nombres_reunidos(std::string_view texto, std::span<const Tramo> tramos,
                                             const DecisionDeLaPolitica& decision,
                                             std::span<const NombreReunido> nombres,
                                             std::span<const uint8_t> cubierto, std::vector<Tramo>& personas);

// The acronyms that brackets after an organisation's name define: "(TASL)" after
// "Tecnologías Avanzadas S.L.", when its letters follow the name from the word of its first
// letter and the acronym is no common word nor written alone elsewhere. As written, each once.
std::vector<std::string> siglas_definidas_entre_parentesis(std::string_view texto);

}  // namespace motor
