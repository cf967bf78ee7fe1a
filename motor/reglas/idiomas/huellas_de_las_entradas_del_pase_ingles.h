// The fingerprints of the keys of veiled lists' entries, made once per process, for the
// English pass's word gates: a list is asked by unveiling every entry in turn, and a word
// whose key has no fingerprint here matches no entry, so only the few words left are
// compared with the entries themselves.
//
// Thread rule: a set is made once and only read after; any thread may read it.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "motor/texto/huellas.h"
#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {

class HuellasDeLasEntradas {
 public:
  static constexpr uint64_t kSemilla = 0x51c3a7e90d2b6f48ULL;

  HuellasDeLasEntradas() = default;
  template <typename Clave>
  HuellasDeLasEntradas(const ListaVelada& lista, Clave clave_de_la_entrada) {
    anadir(lista, clave_de_la_entrada);
    cerrar();
  }

  // The set is filled first, then closed once; only a closed set is asked.
  template <typename Clave>
  void anadir(const ListaVelada& lista, Clave clave_de_la_entrada) {
    alguna_entrada_velada(lista, [&](std::string_view entrada) {
      huellas_.push_back(clave_de_la_entrada(entrada));
      return false;
    });
  }
  void anadir(uint64_t huella) { huellas_.push_back(huella); }
  void cerrar() {
    std::sort(huellas_.begin(), huellas_.end());
    for (const uint64_t h : huellas_) altos_[(h >> 52) >> 6] |= uint64_t{1} << ((h >> 52) & 63);
  }

  // The top twelve bits of a fingerprint turn nearly every word away before the search.
  bool puede_estar(uint64_t huella) const noexcept {
    const uint64_t alto = huella >> 52;
    return ((altos_[alto >> 6] >> (alto & 63)) & 1) != 0 && std::binary_search(huellas_.begin(), huellas_.end(), huella);
  }

 private:
  std::vector<uint64_t> huellas_;
  std::array<uint64_t, 64> altos_{};
};

// The fingerprint of a text with A-Z lowered, the key of the lists compared that way.
inline uint64_t huella_sin_mayusculas(std::string_view w) noexcept {
  uint64_t h = inicio_sembrado(HuellasDeLasEntradas::kSemilla);
  for (char c : w) h = paso_de_huella(h, static_cast<uint8_t>(a_minuscula_ascii(c)));
  return h;
}

}  // namespace motor
