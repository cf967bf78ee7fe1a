// The answers one rule run has given to its yes-or-no questions about the text as a whole.
// The rules ask such a question once per candidate, so the first question evaluates it and
// the others read its slot. The slots live in the run record and start unknown with every
// run: an answer can serve no text but the one it was evaluated on, whatever address,
// length or ends another text shares with it.
//
// The record knows only how many slots there are; which question owns which slot is the
// business of the unit that asks it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace motor {

enum class RespuestaDeSenal : uint8_t { kDesconocida = 0, kSi, kNo };

struct RespuestasDeSenales {
  static constexpr size_t kHuecos = 16;

  std::array<RespuestaDeSenal, kHuecos> huecos{};
  // How many questions were evaluated rather than read from a slot: tests read it to see
  // that a run evaluates each question once.
  uint64_t evaluaciones = 0;

  // Off, every question is evaluated each time and nothing is kept: tests compare the
  // engine's answers with and without the memo, which must never differ.
  bool recordar = true;

  // How far a reading of the run's words shared by a group of questions has gone (in which
  // word list: its first word and length) and which of the group's word lists it has met
  // in the words read. Kept and read by the unit that asks those questions, as their slots
  // are.
  struct LecturaEnComun {
    const void* palabras = nullptr;
    size_t cuantas = 0;
    size_t leidas = 0;
    uint32_t halladas = 0;
  };
  LecturaEnComun lectura_en_comun;

  // The answer in slot `hueco`, else `evaluar()`, kept there for the rest of the run.
  template <typename Evaluacion>
  bool responder(size_t hueco, Evaluacion&& evaluar) {
    if (!recordar) {
      ++evaluaciones;
      return evaluar();
    }
    RespuestaDeSenal& r = huecos[hueco];
    if (r != RespuestaDeSenal::kDesconocida) return r == RespuestaDeSenal::kSi;
    ++evaluaciones;
    const bool valor = evaluar();
    r = valor ? RespuestaDeSenal::kSi : RespuestaDeSenal::kNo;
    return valor;
  }
};

}  // namespace motor
