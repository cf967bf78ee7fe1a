// What the phrase walks of one run have worked out about the window before a position,
// kept by that position. One text's recognisers ask about the same places over and over
// (a word start is asked five times on average, by stages that run one after the other
// over the whole text), and the dearest part of a walk, the drops of filler and dictionary
// words, depends on the text and the position alone. So the walks keep it here, one
// 32-bit word per position whose meaning belongs to the walk
// (motor/reglas/frases/ventanas_de_frases.cpp), and a later walk at the same place reads it
// instead of looking the words up again.
//
// The memory belongs to one run (PasadaDeLasReglas::memoria_de_ventanas) and dies with it:
// nothing learnt about one text is seen by the next. It holds numbers only, never bytes of
// the text: beside the words by position, the probe state of the phrase tables the run's
// walks have probed. It grows with the number of places asked about, which the walks bound by the
// text's length.
//
// Thread rule: one run, one thread; no locking.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

#include "motor/texto/huellas.h"
#include "motor/texto/sondas_de_frases.h"

namespace motor {

class MemoriaDeVentanas {
 public:
  // The word kept for `posicion`, if any.
  std::optional<uint32_t> leer(size_t posicion) const noexcept {
    if (huecos_ == nullptr || posicion >= kSinPosicion) return std::nullopt;
    const uint32_t clave = static_cast<uint32_t>(posicion) + 1;
    for (size_t s = inicio_de(clave);; s = (s + 1) & mascara_) {
      const Hueco& h = huecos_[s];
      if (h.clave == clave) return h.valor;
      if (h.clave == 0) return std::nullopt;
    }
  }

  // Keeps `valor` for `posicion`, over what was kept before. A position past 2^32 - 2, or
  // a table that cannot grow, is simply not kept: the walk then works it out again.
  void guardar(size_t posicion, uint32_t valor) noexcept;

  // The probe state of a phrase table (motor/texto/sondas_de_frases.h), as
  // `preparar_sonda` works it out. The rules of a run ask the same few tables at every
  // place, and the state after a table's seed and its buckets costs more than a short
  // probe: it is worked out at the run's first probe of the table and kept by the table's
  // address. A table's seed and counts are checked too, so a table built at run time where
  // another stood before is never taken for it; a table that meets another in its slot
  // takes the slot over.
  SondaDeFrases sonda_de(const TablaDeFrases& tabla) noexcept {
    const auto sitio = static_cast<size_t>(((reinterpret_cast<uintptr_t>(&tabla) >> 3) * 0x9E3779B97F4A7C15ULL) >>
                                           (64 - kBitsDeSondas));
    SondaGuardada& g = sondas_[sitio];
    if (g.tabla != &tabla || g.semilla != tabla.semilla || g.conteos != tabla.conteos.datos ||
        g.cuantos != tabla.conteos.cuantos)
      g = SondaGuardada{&tabla, tabla.semilla, tabla.conteos.datos, tabla.conteos.cuantos, preparar_sonda(tabla)};
    return g.sonda;
  }

 private:
  struct Hueco {
    uint32_t clave = 0;  // the position plus one; 0 for an empty slot
    uint32_t valor = 0;
  };
  static constexpr size_t kSinPosicion = UINT32_MAX;

  // Fibonacci hashing: the places asked about are word starts, whose gaps the top bits of
  // the product spread evenly whatever their pattern.
  size_t inicio_de(uint32_t clave) const noexcept {
    return static_cast<size_t>((clave * 0x9E3779B97F4A7C15ULL) >> desplazamiento_) & mascara_;
  }
  bool crecer() noexcept;

  static constexpr unsigned kBitsDeSondas = 6;
  struct SondaGuardada {
    const TablaDeFrases* tabla = nullptr;
    uint64_t semilla = 0;
    const uint8_t* conteos = nullptr;
    uint64_t cuantos = 0;
    SondaDeFrases sonda{};
  };

  std::unique_ptr<Hueco[]> huecos_;
  size_t mascara_ = 0;
  unsigned desplazamiento_ = 64;
  size_t ocupados_ = 0;
  SondaGuardada sondas_[size_t{1} << kBitsDeSondas];
};

}  // namespace motor
