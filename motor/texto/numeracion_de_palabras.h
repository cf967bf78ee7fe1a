// One number for each distinct spelling of a word list, so that what a walk reads off a
// word's bytes alone is kept in a plain array by that number instead of a table probed by
// the word's bytes at every word: the list is numbered once, and every walk over it after
// that reads a number per word.
//
// Thread rule: pure functions; any thread may call.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

#include "motor/texto/plegado.h"

namespace motor {

// The number of each word of a list (`numeros`, one per word, in the list's order) and how
// many there are (`distintas`): words of different bytes never share a number, and words
// of the same bytes share one but where the numbering's table had no room for the spelling
// within a few probes, which then takes a new number of its own (its facts are read once
// more, never a different answer). Numbers run from 0 in order of first occurrence.
struct NumeracionDePalabras {
  // Every number is written once by the numbering, so the list is made without zeroing it
  // first.
  template <typename T>
  struct SinValorInicial : std::allocator<T> {
    template <typename U>
    struct rebind {
      using other = SinValorInicial<U>;
    };
    template <typename U>
    void construct(U* p) noexcept {
      ::new (static_cast<void*>(p)) U;
    }
    template <typename U, typename... Args>
    void construct(U* p, Args&&... args) {
      ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
  };
  std::vector<uint32_t, SinValorInicial<uint32_t>> numeros;
  size_t distintas = 0;
};

// One byte of answers per spelling of a numbered word list, 0 while the spelling was not
// asked: for a walk that may or may not have the run's numbering, and without it asks every
// time.
class BytesPorNumero {
 public:
  explicit BytesPorNumero(const NumeracionDePalabras* numeracion) {
    if (numeracion == nullptr) return;
    numeros_ = numeracion->numeros.data();
    por_numero_.assign(numeracion->distintas, 0);
  }
  bool hay() const noexcept { return numeros_ != nullptr; }
  // REQUIRES: hay(); `palabra` is a word of the numbered list.
  uint8_t& de(size_t palabra) noexcept { return por_numero_[numeros_[palabra]]; }

 private:
  const uint32_t* numeros_ = nullptr;
  std::vector<uint8_t> por_numero_;
};

// The numbering of `palabras`, offsets into `texto`, in one pass over the words.
NumeracionDePalabras numerar_palabras(std::string_view texto, std::span<const TramoDePalabra> palabras);

}  // namespace motor
