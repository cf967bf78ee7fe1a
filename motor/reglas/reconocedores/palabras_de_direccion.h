// The word tests of what follows the end of a postal address: a house or door number, an
// English unit word, a Spanish abbreviated ordinal (3.º, 2.ª), a floor or door word, a
// place name, a postcode, the gap before it and an Irish county. The address tail
// extension asks them at every step; each is a pure function of the bytes it is given, and
// a shape too short for the text simply answers false (or length 0).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "motor/texto/huellas.h"

namespace motor {

// The first word of a text and what follows it. Separators: tab, line feed, carriage
// return, ",", ".", "/", ":", ";" and every space of any width.
struct PrimeraPalabra {
  std::string_view palabra;
  std::string_view resto;  // from the separator on; empty when the text ended
};
// Nothing when the text is empty or starts with a separator.
std::optional<PrimeraPalabra> primera_palabra(std::string_view texto) noexcept;

// A house or door number: without its trailing commas, full stops and ordinal or degree
// signs, 1 to 4 bytes, all ASCII letters and digits with a digit among them; a single ASCII
// letter only with `letra_sola`.
bool es_numero_de_portal(std::string_view palabra, bool letra_sola) noexcept;

// An English unit word (Apt, Unit, Flat, Suite, Floor...), its case and trailing dots aside.
bool es_palabra_de_unidad(std::string_view palabra) noexcept;

// `es_palabra_de_piso_o_puerta` and, when that is false, `es_palabra_de_unidad`, with the
// word's key made once: a step of the tail asks both of the same word.
struct PisoOUnidad {
  bool piso = false;
  bool unidad = false;
};
PisoOUnidad piso_o_unidad(std::string_view palabra, const TablaDeHuellas& pisos) noexcept;

// The byte length of the abbreviated ordinal the text starts with (1 or 2 digits, "." and
// ª, º or °), or 0.
size_t ordinal_abreviado(std::string_view texto) noexcept;

// A floor or door word: in the built-in list, or, for the few endings that list leaves to
// it, in the floor-word fingerprint table `pisos` (the run's rule data).
bool es_palabra_de_piso_o_puerta(std::string_view palabra, const TablaDeHuellas& pisos) noexcept;

// A town's word: capitalised, at least 3 characters without trailing commas and full
// stops, and no word of the built-in exclusion table (Tel, Fax, Calle...).
bool es_nombre_de_lugar(std::string_view palabra) noexcept;

// The byte length of the postcode the text starts with: five digits, five digits, "-" and
// four, or a British outward code, spaces and an inward code (SW1A 1AA, M1 1AE); or 0.
size_t codigo_postal_al_principio(std::string_view texto) noexcept;

// The offset of the first character that is neither a space of any width nor a comma.
size_t saltar_espacios_y_comas(std::string_view texto) noexcept;

// The byte length of a leading county ("Co. Cork", "County Kerry": the prefix, case as
// written, and a place word), or 0.
size_t condado_al_principio(std::string_view texto) noexcept;

}  // namespace motor
