// The register phrase table: the names and abbreviations of company, trade, cooperative,
// partnership and association registers and of the courts that keep them ("Handelsregister",
// "Amtsgericht", "HRB", "registre du commerce", "companies house"), as one phrase table
// that a rule asks whether a run of words names a register.
//
// The table is built the first time it is asked for, once per process, from the built-in
// veiled phrase list; every phrase is unveiled into scratch that is wiped as soon as the
// table holds its fingerprint. A list that does not build is a defect of the built-in data
// and stops the engine.
//
// Thread rule: the build runs once under a one-time guard; afterwards any thread reads the
// table without locks.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "motor/texto/huellas.h"

namespace motor {

struct ListaVelada;

// The seed of the register phrase table, fixed with its phrase list.
inline constexpr uint64_t kSemillaDeFrasesDeRegistro = 0x5d1c3a9e70b4f286ULL;

// One source of phrases: a veiled list whose entries are unveiled one by one, or plain
// phrases, written in the normalised form of the phrase tables.
struct SegmentoDeFrases {
  const ListaVelada* velada = nullptr;
  std::span<const std::string_view> llanas;
};

// Every phrase of the segments, in order, as owned strings (an empty entry gives "").
std::vector<std::string> reunir_frases(std::span<const SegmentoDeFrases> segmentos);

// Builds a table from the segments and the seed, then overwrites every collected phrase
// with zeros before freeing it. A build error stops the engine with its message, which
// names the table as `que`.
TablaDeFrases construir_tabla_de_segmentos(std::span<const SegmentoDeFrases> segmentos, uint64_t semilla,
                                           std::string_view que = "the register phrase table");

// The built-in register phrase table, built on first use.
const TablaDeFrases& tabla_de_frases_de_registro();

}  // namespace motor
