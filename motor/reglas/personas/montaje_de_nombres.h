// The person-name assembler: one name candidate (a labelled value, a table cell, the words
// after a title) cleaned, cut where a name cannot go on, split into pieces at separators and
// joiners, each piece judged as a company or as a person, and one span written per name.
//
// Thread rule: runs on the caller's thread; the company verdicts are remembered in the run's
// memo (`MemoriasDeLaLlamada::de_palabras`) while a run is under way.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "motor/nucleo/listas_de_nombres.h"
#include "motor/nucleo/tramo.h"

namespace motor {

struct MemoriasDeLaLlamada;

// The assembler's range record is the name stage's: its lists in order are the pieces for
// the proper-noun review, the labelled values examined, and the names of label classes 1,
// 2 (with every company met) and 3.
using RangosDelMontaje = RangosDeNombres;

enum class ModoDelMontaje : uint8_t { libre = 0, campo = 1, inicial = 2 };

// Appends one span per name found in `texto` (which stands at `desplazamiento` in the
// analysed text) to `tramos`, and its ranges to `rangos`. `clase` is the word class of the
// label that introduced the candidate: 0-3 a labelled party (code 234), 4 a person (236),
// anything else nothing.
void montar_nombre_de_persona(uint64_t desplazamiento, std::string_view texto, uint8_t clase,
                              std::vector<Tramo>& tramos, RangosDelMontaje& rangos, ModoDelMontaje modo,
                              MemoriasDeLaLlamada* memorias = nullptr);

}  // namespace motor
