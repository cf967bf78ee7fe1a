// What the phrase walks of one run have worked out about the window before a position,
// kept by that position. One text's recognisers ask about the same places over and over
// (a word start is asked five times on average, by stages that run one after the other
// over the whole text), and the dearest part of a walk, the drops of filler and dictionary
// words, depends on the text and the position alone. So the walks keep it here, one
// 32-bit word per position whose meaning belongs to the walk
// (motor/reglas/frases/ventanas_de_frases.cpp), and a later walk at the same place reads it
// instead of looking the words up again.
//
// Beside it the memory keeps a second word per position for the window answers of the
// country stages (motor/reglas/paises/respuestas_por_ventana.h): how far back the windows
// they count out before the position reach. Each stage keeps answers of its own, but they
// all count out the windows before the same words, and where the bytes before a word are not
// plain ASCII that count is the dearest part of a kept answer.
//
// The memory belongs to one run (PasadaDeLasReglas::memoria_de_ventanas) and dies with it:
// nothing learnt about one text is seen by the next. It holds numbers only, never bytes of
// the text. It grows with the number of places asked about, which the walks bound by the
// text's length.
//
// Thread rule: one run, one thread; no locking.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>

namespace motor {

struct PasadaDeLasReglas;

class MemoriaDeVentanas {
 public:
  // The word kept for `posicion`, if any.
  std::optional<uint32_t> leer(size_t posicion) const noexcept { return lecturas_.leer(posicion); }

  // Keeps `valor` for `posicion`, over what was kept before. A position past 2^32 - 2, or
  // a table that cannot grow, is simply not kept: the walk then works it out again.
  void guardar(size_t posicion, uint32_t valor) noexcept { lecturas_.guardar(posicion, valor); }

  // The same for the window answers' word, kept apart from the walks' own.
  std::optional<uint32_t> leer_alcances(size_t posicion) const noexcept { return alcances_.leer(posicion); }
  void guardar_alcances(size_t posicion, uint32_t valor) noexcept { alcances_.guardar(posicion, valor); }
  // Room for about `cuantos` of them from the start, made now if there is none yet: the
  // first stage that counts windows knows about how many a text's stages keep, and the table
  // then does not grow through every size on the way.
  void prever_alcances(size_t cuantos) noexcept { alcances_.prever(cuantos); }

  // A word for each of the `cuantos` blocks of 64 bytes of the run's text, the window answers'
  // marks of the bytes in them: written by `llenar(marcas, cuantos)` at the first asking, and
  // then read by every stage. None when there is no room for them.
  template <typename Llenar>
  const uint64_t* marcas_de_bloques(size_t cuantos, Llenar&& llenar) noexcept {
    if (marcas_ == nullptr && !sin_marcas_) {
      marcas_.reset(new (std::nothrow) uint64_t[cuantos == 0 ? 1 : cuantos]);
      sin_marcas_ = marcas_ == nullptr;
      if (!sin_marcas_) llenar(marcas_.get(), cuantos);
    }
    return marcas_.get();
  }

 private:
  // An open table of one 32-bit word per position, grown by doubling.
  class Tabla {
   public:
    std::optional<uint32_t> leer(size_t posicion) const noexcept {
      if (huecos_ == nullptr || posicion >= kSinPosicion) return std::nullopt;
      const uint32_t clave = static_cast<uint32_t>(posicion) + 1;
      for (size_t s = inicio_de(clave);; s = (s + 1) & mascara_) {
        const Hueco& h = huecos_[s];
        if (h.clave == clave) return h.valor;
        if (h.clave == 0) return std::nullopt;
      }
    }
    void guardar(size_t posicion, uint32_t valor) noexcept;
    void prever(size_t cuantos) noexcept;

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
    bool crecer(unsigned bits) noexcept;

    std::unique_ptr<Hueco[]> huecos_;
    size_t mascara_ = 0;
    unsigned desplazamiento_ = 64;
    size_t ocupados_ = 0;
  };

  Tabla lecturas_;
  Tabla alcances_;
  std::unique_ptr<uint64_t[]> marcas_;
  bool sin_marcas_ = false;
};

// The run's memory, made on first use; none when there is no room for it.
MemoriaDeVentanas* memoria_de_ventanas_de(const PasadaDeLasReglas& pasada) noexcept;

}  // namespace motor
