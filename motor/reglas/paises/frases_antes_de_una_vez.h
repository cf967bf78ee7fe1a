// The phrase tables a rule may ask about before one position, walked for at most once.
// Several checks of one word or number often ask the phrase walk about the same position,
// each with tables of its own; reading and normalising the window is the walk's dear part,
// so the first question walks it with every table any of them may ask for and keeps which
// were found, and the later ones only read that record. A check that never asks costs no
// walk at all.
//
// The walk never stops at a hit, so it finds every table a walk of its own would: the words
// it drops do not depend on the tables it is given. Each table is named by a bit of the
// caller's choice (below 64); at most `kTablas` tables (64 unless the caller needs fewer). A
// table left out is never found, so a caller adds every table it may ask about, and only
// those: each one costs its lookups.
//
// The walk reads a bare text (`FrasesAntesDeUnaVez`) or a run of the rules
// (`FrasesAntesDeUnaVezEn<const PasadaDeLasReglas&>`), whose walks go through the run's
// memory of windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "motor/reglas/frases/ventanas_de_frases.h"
#include "motor/reglas/paises/pruebas_de_contexto.h"
#include "motor/reglas/paises/respuestas_por_ventana.h"

namespace motor {

// With `kDeUnaLista` the walk takes its tables from a list the caller keeps (`tomar`) and
// never from `anadir`; without it, no walk pays for reading through the caller's list.
template <typename Fuente, size_t kTablas = 64, bool kDeUnaLista = false>
class FrasesAntesDeUnaVezEn {
  static_assert(kTablas <= 64);

 public:
  FrasesAntesDeUnaVezEn(Fuente fuente, size_t posicion) noexcept : fuente_(fuente), posicion_(posicion) {}

  // Adds a table under the bit `cual`; only before the first question.
  void anadir(size_t cual, const TablaDeFrases& tabla) noexcept {
    tablas_[cuantas_] = &tabla;
    cuales_[cuantas_++] = static_cast<uint8_t>(cual);
    mascara_ |= uint64_t{1} << cual;
  }

  // Walks with the `cuantas` tables of a list the caller keeps, `tablas[k]` under the bit
  // `cuales[k]` and `mascara` their bits, in place of any added: a caller whose walks take
  // the same tables again and again lists them once. Only before the first question; the
  // list outlives the walk.
  void tomar(const TablaDeFrases* const* tablas, const uint8_t* cuales, size_t cuantas, uint64_t mascara) noexcept {
    static_assert(kDeUnaLista);
    de_la_lista_ = tablas;
    cuales_de_la_lista_ = cuales;
    cuantas_ = cuantas;
    mascara_ = mascara;
  }

  // Keeps the walk's answer in `ventanas`, by the bytes of the window before the position in
  // `texto` (the text the source reads) and the tables added: the answer depends on nothing
  // else, so a later walk of the same tables before the same bytes is read back.
  void guardar_en(RespuestasPorVentana& ventanas, std::string_view texto) noexcept {
    ventanas_ = &ventanas;
    texto_ = texto;
  }

  // Whether a phrase of one of the tables whose bits the mask holds stands before the position.
  bool alguna(uint64_t cuales) noexcept {
    if (!leidas_) leer();
    return (halladas_ & cuales) != 0;
  }

 private:
  void leer() noexcept {
    leidas_ = true;
    if (cuantas_ == 0) return;
    const auto caminar = [&] {
      const TablaDeFrases* const* const tablas = kDeUnaLista ? de_la_lista_ : tablas_;
      const uint8_t* const cuales = kDeUnaLista ? cuales_de_la_lista_ : cuales_;
      uint64_t en_la_lista = 0;
      recorrer_frases_del_texto(fuente_, posicion_, std::span<const TablaDeFrases* const>(tablas, cuantas_),
                                en_la_lista, anotar_tabla_encontrada);
      uint64_t halladas = 0;
      for (size_t k = 0; k < cuantas_; ++k)
        if ((en_la_lista >> k) & 1) halladas |= uint64_t{1} << cuales[k];
      return halladas;
    };
    // The tables are named by their bits: their mask is the question, when it fits one.
    const uint64_t pregunta = mascara_;
    halladas_ = ventanas_ != nullptr && pregunta < (uint64_t{1} << 31)
                    ? ventanas_->responder(texto_, posicion_, static_cast<uint32_t>(pregunta), false, caminar)
                    : caminar();
  }

  Fuente fuente_;
  size_t posicion_;
  const TablaDeFrases* tablas_[kTablas];
  uint8_t cuales_[kTablas];
  // The caller's list (`tomar`), with `kDeUnaLista`.
  const TablaDeFrases* const* de_la_lista_;
  const uint8_t* cuales_de_la_lista_;
  size_t cuantas_ = 0;
  uint64_t mascara_ = 0;  // the bits of the tables added
  bool leidas_ = false;
  uint64_t halladas_ = 0;
  RespuestasPorVentana* ventanas_ = nullptr;
  std::string_view texto_;
};

using FrasesAntesDeUnaVez = FrasesAntesDeUnaVezEn<std::string_view>;

}  // namespace motor
