#include "motor/texto/numeracion_de_palabras.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace motor {

namespace {

constexpr size_t kSondasDeNumeracion = 8;

// A slot holds a spelling's first and last eight bytes and its length, which are the whole
// spelling up to 16 bytes; a longer one is told apart by the bytes between, read at the
// spelling's first word.
struct HuecoDeNumeracion {
  uint64_t cabeza = 0;
  uint64_t cola = 0;
  uint32_t largo = 0;
  uint32_t numero = 0;  // 1 + the spelling's number, 0 when free
  size_t inicio = 0;
};

// The first eight bytes of a word, zero-padded past its end, and its last eight (none up to
// eight bytes): with the length they are the word up to 16 bytes.
struct CabezaYCola {
  uint64_t cabeza = 0;
  uint64_t cola = 0;
};

// The bytes of a head that a word of each length up to eight keeps.
constexpr std::array<uint64_t, 9> kBytesDeLaCabeza = [] {
  std::array<uint64_t, 9> m{};
  for (size_t largo = 0; largo < 8; ++largo) m[largo] = (uint64_t{1} << (8 * largo)) - 1;
  m[8] = ~uint64_t{0};
  return m;
}();

inline CabezaYCola cabeza_y_cola(std::string_view texto, size_t inicio, size_t largo) noexcept {
  CabezaYCola r;
  const char* p = texto.data() + inicio;
  if (largo > 8) {
    std::memcpy(&r.cabeza, p, 8);
    std::memcpy(&r.cola, p + largo - 8, 8);
    return r;
  }
  if constexpr (std::endian::native == std::endian::little) {
    if (inicio + 8 <= texto.size()) {
      std::memcpy(&r.cabeza, p, 8);
      r.cabeza &= kBytesDeLaCabeza[largo];
      return r;
    }
  }
  // Byte by byte into a number, not copied into the pair, which then stays in registers.
  for (size_t k = 0; k < largo; ++k) r.cabeza |= uint64_t{static_cast<unsigned char>(p[k])} << (8 * k);
  return r;
}

// A product's high bits depend on every bit of the word multiplied: the slot is read from
// them. A word up to eight bytes has no tail, so its product by the tail's factor is zero.
inline size_t lugar_de(const CabezaYCola& b, size_t largo, unsigned desplazamiento) noexcept {
  const uint64_t h = ((b.cabeza + largo) ^ (b.cola * 0x94d049bb133111ebULL)) * 0xbf58476d1ce4e5b9ULL;
  return static_cast<size_t>(h >> desplazamiento);
}

// A short list, most of its words distinct, starts with a slot per word and no more slots
// than a long one's least; a long list with a slot per four words, which spares a text of
// many names the first growths.
struct TablaDeNumeracion {
  explicit TablaDeNumeracion(size_t palabras)
      : huecos(std::bit_ceil(std::max<size_t>({palabras / 4, std::min<size_t>(palabras, 256), 16}))),
        desplazamiento(static_cast<unsigned>(64 - std::countr_zero(huecos.size()))) {}
  std::vector<HuecoDeNumeracion> huecos;
  unsigned desplazamiento;
  size_t ocupados = 0;
};

// `veces` the slots, every spelling put back; one that finds no slot within the probes is
// dropped, and a later word of its bytes takes a new number.
[[gnu::noinline]] void agrandar_numeracion(TablaDeNumeracion& t, size_t veces) {
  std::vector<HuecoDeNumeracion> antes(t.huecos.size() * veces);
  antes.swap(t.huecos);
  t.desplazamiento -= static_cast<unsigned>(std::countr_zero(veces));
  t.ocupados = 0;
  const size_t mascara = t.huecos.size() - 1;
  for (const HuecoDeNumeracion& h : antes) {
    if (h.numero == 0) continue;
    for (size_t k = 0, r = lugar_de({h.cabeza, h.cola}, h.largo, t.desplazamiento); k < kSondasDeNumeracion;
         ++k, r = (r + 1) & mascara)
      if (t.huecos[r].numero == 0) {
        t.huecos[r] = h;
        ++t.ocupados;
        break;
      }
  }
}

}  // namespace

NumeracionDePalabras numerar_palabras(std::string_view texto, std::span<const TramoDePalabra> palabras) {
  NumeracionDePalabras n;
  n.numeros.resize(palabras.size());
  TablaDeNumeracion t(palabras.size());
  const char* const datos = texto.data();
  // What every word reads is kept in the loop's own variables, which the numbers and slots it
  // writes cannot change.
  uint32_t* const numeros = n.numeros.data();
  HuecoDeNumeracion* huecos = t.huecos.data();
  size_t mascara = t.huecos.size() - 1;
  uint32_t distintas = 0;
  for (size_t i = 0; i < palabras.size(); ++i) {
    const size_t inicio = palabras[i].inicio;
    const size_t largo = palabras[i].fin - inicio;
    // A word too long for a slot's length takes a number of its own.
    if (largo > UINT32_MAX) [[unlikely]] {
      numeros[i] = distintas++;
      continue;
    }
    const CabezaYCola b = cabeza_y_cola(texto, inicio, largo);
    HuecoDeNumeracion* libre = nullptr;
    uint32_t hallada = 0;
    // Kept rolled: most words end at their first probe, and the copies of the probe would take
    // the registers that the loop over the words keeps its values in.
#pragma GCC unroll 1
    for (size_t k = 0, r = lugar_de(b, largo, t.desplazamiento); k < kSondasDeNumeracion; ++k, r = (r + 1) & mascara) {
      HuecoDeNumeracion& h = huecos[r];
      if (h.numero == 0) {
        libre = &h;
        break;
      }
      // One test of the three fields, most probes being the spelling's own slot.
      if (((h.cabeza ^ b.cabeza) | (h.cola ^ b.cola) | (h.largo ^ largo)) == 0 &&
          (largo <= 16 || std::memcmp(datos + h.inicio + 8, datos + inicio + 8, largo - 16) == 0)) {
        hallada = h.numero;
        break;
      }
    }
    if (hallada != 0) {
      numeros[i] = hallada - 1;
      continue;
    }
    numeros[i] = distintas++;
    if (libre == nullptr) continue;
    *libre = {b.cabeza, b.cola, static_cast<uint32_t>(largo), distintas, inicio};
    // Room is kept at half the slots; while more words are left than spellings were placed,
    // the table grows fourfold, so a text of many spellings puts each back fewer times.
    if (2 * ++t.ocupados > t.huecos.size()) {
      agrandar_numeracion(t, palabras.size() - i > t.ocupados ? 4 : 2);
      huecos = t.huecos.data();
      mascara = t.huecos.size() - 1;
    }
  }
  n.distintas = distintas;
  return n;
}

}  // namespace motor
