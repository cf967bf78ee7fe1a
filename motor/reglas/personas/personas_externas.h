// The revision of person spans (categoria::kPersona) once they have joined a span list: the entity model
// and the looser recognisers often stop one word short of a whole name. A span grows back over
// "Mª" and over one more given name, forward over one more surname, joins the surname after a
// Catalan "i", and after a title the surname after "y" or "e" becomes a person of its own.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "motor/nucleo/llamada.h"
#include "motor/nucleo/tramo.h"

namespace motor {

// Widens, joins and adds person spans of `tramos` in place from their neighbouring words; no
// widened or new span may hold a value of `lista` (none: nothing is forgotten). A list without
// a person span is left untouched; otherwise it leaves sorted by start, then end. Answers
// whether a span was widened, joined or added.
bool ajustar_personas_externas(std::string_view texto, std::vector<Tramo>& tramos, const ListaActual* lista = nullptr);

struct PalabraAnteriorDeNombre {
  bool aceptada = false;
  size_t inicio = 0;  // the new start when accepted
};

// Whether the word right before a span starting at `inicio` (one space between) may join it
// as a given name: in the name tables, free, of the required capital state, and with a small
// word, an opening punctuation or nothing before it.
PalabraAnteriorDeNombre palabra_de_nombre_anterior(std::string_view texto, size_t inicio, bool en_mayusculas,
                                                   bool estricta);

struct PalabraSinContinuacion {
  std::string_view palabra;
  size_t fin = 0;
  std::string_view siguiente;  // the word after one space, or empty
};

// The word starting at `posicion` and the word after it, unless the text goes on with the word's
// phrase right after it (`sigue_continuacion_de_nombre`).
std::optional<PalabraSinContinuacion> siguiente_palabra_sin_continuacion(std::string_view texto, size_t posicion);

// Whether the word may close a name as one more surname.
bool admite_palabra_siguiente(std::string_view palabra, bool en_mayusculas, std::string_view siguiente) noexcept;

// Whether one of the at most 16 spans that start nearest before `fin` (list sorted by start),
// other than the ones at `ignorar` and `ignorar_tambien`, overlaps [inicio, fin).
bool solapa_con_tramos_vecinos(std::span<const Tramo> tramos, uint64_t inicio, uint64_t fin,
                               std::optional<size_t> ignorar, std::optional<size_t> ignorar_tambien = std::nullopt);

// Whether the word before the space before `posicion` is a title (Sr., Sres., Dra, Mrs).
bool tratamiento_antes_del_tramo(std::string_view texto, size_t posicion);

bool es_tratamiento_sin_puntos(std::string_view palabra);
bool es_palabra_vetada_de_nombre(std::string_view palabra) noexcept;
bool puede_preceder_a_nombre(std::string_view palabra) noexcept;

}  // namespace motor
