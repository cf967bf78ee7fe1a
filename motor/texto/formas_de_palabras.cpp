#include "motor/texto/formas_de_palabras.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <limits>

#include "motor/texto/pruebas_de_caracteres.h"
#include "motor/texto/velo.h"

namespace motor {
namespace {

// The byte-kind bit of every byte value, so that a word is read with one lookup a byte.
constexpr std::array<uint16_t, 256> tabla_de_rasgos() {
  std::array<uint16_t, 256> t{};
  for (unsigned b = 0; b < 256; ++b) {
    const auto c = static_cast<char32_t>(b);
    if (!es_ascii(c))
      t[b] = kRasgoNoAscii;
    else if (es_cifra_ascii(c))
      t[b] = kRasgoCifra;
    else if (es_mayuscula_ascii(c))
      t[b] = kRasgoMayuscula;
    else if (es_minuscula_ascii(c))
      t[b] = kRasgoMinuscula;
    else if (c == U'@')
      t[b] = kRasgoArroba;
    else if (c == U'.')
      t[b] = kRasgoPunto;
    else if (c == U'-')
      t[b] = kRasgoGuion;
    else if (c == U'/')
      t[b] = kRasgoBarra;
    else
      t[b] = kRasgoOtro;
  }
  return t;
}

constexpr std::array<uint16_t, 256> kRasgoDelByte = tabla_de_rasgos();

uint16_t rasgo(char c) noexcept { return kRasgoDelByte[static_cast<unsigned char>(c)]; }

static_assert(kRasgoCifra == 1, "the digit bit counts the digits");
constexpr unsigned kDeRasgoAInicio = 9;
static_assert(kRasgoCifra << kDeRasgoAInicio == kRasgoEmpiezaPorCifra &&
                  kRasgoMayuscula << kDeRasgoAInicio == kRasgoEmpiezaPorMayuscula,
              "a first byte's bit moves up to its opening bit");

// The byte bits of a word, with its first byte's own bit moved up to the bit of a word that
// opens with its kind. The bits are or-ed, so a byte read twice changes nothing: a word of one
// to three bytes reads its first, middle and last bytes, and a longer one reads four bytes a
// step and then, if some are left, its last four, with no test of how many.
[[gnu::always_inline]] inline uint16_t rasgos_de_los_bytes(std::string_view w) noexcept {
  const auto* d = reinterpret_cast<const unsigned char*>(w.data());
  const size_t n = w.size();
  if (n == 0) return 0;
  const uint16_t primero = kRasgoDelByte[d[0]];
  const auto apertura = static_cast<uint16_t>((primero & (kRasgoCifra | kRasgoMayuscula)) << kDeRasgoAInicio);
  if (n < 4) return apertura | primero | kRasgoDelByte[d[n / 2]] | kRasgoDelByte[d[n - 1]];
  uint16_t a = apertura, b = 0;
  size_t k = 0;
  for (; k + 4 <= n; k += 4) {
    a |= kRasgoDelByte[d[k]] | kRasgoDelByte[d[k + 1]];
    b |= kRasgoDelByte[d[k + 2]] | kRasgoDelByte[d[k + 3]];
  }
  if (k != n) {
    a |= kRasgoDelByte[d[n - 4]] | kRasgoDelByte[d[n - 3]];
    b |= kRasgoDelByte[d[n - 2]] | kRasgoDelByte[d[n - 1]];
  }
  return a | b;
}

// The digits among up to eight bytes held in a word, the first lowest and zeros past them: a
// byte below 0x80 is a digit when it reaches '0' and not ':', each told in its top bit by
// one addition that carries into no other byte, and the top bits are summed by a product.
unsigned cifras_de_ocho(uint64_t x) noexcept {
  constexpr uint64_t kUnos = 0x0101010101010101ULL, kAltos = kUnos * 0x80;
  const uint64_t bajos = x & ~kAltos;
  const uint64_t desde_cero = bajos + kUnos * (0x80 - '0');
  const uint64_t desde_dos_puntos = bajos + kUnos * (0x80 - ':');
  const uint64_t cifras = desde_cero & ~desde_dos_puntos & ~x & kAltos;
  return static_cast<unsigned>(((cifras >> 7) * kUnos) >> 56);
}

[[gnu::always_inline]] inline size_t cifras_de(std::string_view w, uint16_t rasgos) noexcept {
  if ((rasgos & kRasgoCifra) == 0) return 0;
  if ((rasgos & kRasgosDeLosBytes) == kRasgoCifra) return w.size();
  // A word of digits and other bytes is most often a code of sixteen bytes at most.
  const size_t n = w.size();
  if (n <= 16) {
    const size_t primeros = n < 8 ? n : 8;
    unsigned cifras = cifras_de_ocho(bytes_en_palabra(w.data(), primeros));
    if (n > 8) cifras += cifras_de_ocho(bytes_en_palabra(w.data() + 8, n - 8));
    return cifras;
  }
  size_t cifras = 0;
  for (const char c : w) cifras += rasgo(c) & kRasgoCifra;
  return cifras;
}

}  // namespace

namespace {

// The shape of word `i` of a list whose offsets up to word i were checked and, for a word
// that has a next one, of the gap after it and the next word, whose offsets it checks in turn.
// A list cut from the text here is checked by no one: its offsets are in order, never empty
// and on characters' first bytes by the way it is cut.
template <bool kComprobadas>
struct LectorDeFormas {
  std::string_view texto;
  const TramoDePalabra* palabras;

  template <bool kConSiguiente>
  [[gnu::always_inline]] FormaDePalabra forma(size_t i) const noexcept {
    const char* const d = texto.data();
    const auto byte = [d](size_t k) { return static_cast<unsigned char>(d[k]); };
    const TramoDePalabra actual = palabras[i];
    const std::string_view w(d + actual.inicio, actual.fin - actual.inicio);
    uint16_t rasgos = rasgos_de_los_bytes(w);
    FormaDePalabra f;
    f.largo = static_cast<uint32_t>(std::min<size_t>(w.size(), std::numeric_limits<uint32_t>::max()));
    f.cifras = static_cast<uint8_t>(std::min<size_t>(cifras_de(w, rasgos), 255));
    if constexpr (kConSiguiente) {
      const TramoDePalabra siguiente = palabras[i + 1];
      if constexpr (kComprobadas) {
        // The next word starts and ends on a character's first byte when neither byte there is
        // past ASCII, which one test tells for most words; the full check decides the rest.
        const bool en_orden =
            actual.fin <= siguiente.inicio && siguiente.inicio <= siguiente.fin && siguiente.fin < texto.size();
        if (!(en_orden && ((byte(siguiente.inicio) | byte(siguiente.fin)) & 0x80) == 0) &&
            !hueco_y_palabra_sanos(texto, actual, siguiente)) [[unlikely]] {
          // Broken offsets stop the engine where the checks one by one stop it.
          hueco_entre_palabras(texto, actual, siguiente);
          texto_de_la_palabra(texto, siguiente);
        }
      }
      // Most gaps are one to three bytes (a space; a comma and a space; "] ["), tested without
      // a loop: the first, second and last bytes are all the bytes of two or three.
      const size_t largo_del_hueco = siguiente.inicio - actual.fin;
      const size_t h = actual.fin;
      const bool hueco_no_ascii =
          largo_del_hueco == 1              ? !es_ascii(byte(h))
          : largo_del_hueco - 2 < size_t{2} ? !es_ascii(byte(h) | byte(h + 1) | byte(h + largo_del_hueco - 1))
                                            : algun_byte(std::string_view(d + h, largo_del_hueco),
                                                         [](char c) { return !es_ascii(static_cast<unsigned char>(c)); });
      if (hueco_no_ascii) rasgos |= kRasgoHuecoNoAscii;
      if ((!kComprobadas || siguiente.fin != siguiente.inicio) && d[siguiente.inicio] == '@')
        rasgos |= kRasgoSiguienteConArroba;
    }
    f.rasgos = rasgos;
    return f;
  }
};

// The shapes of the words that have a next one, in order, as a range the list is built from:
// each shape is constructed in its place as it is made, so the list is neither filled with
// empty shapes first nor grown.
template <bool kComprobadas>
class IteradorDeFormas {
 public:
  using iterator_category = std::random_access_iterator_tag;
  using value_type = FormaDePalabra;
  using difference_type = std::ptrdiff_t;
  using pointer = const FormaDePalabra*;
  using reference = FormaDePalabra;

  IteradorDeFormas(const LectorDeFormas<kComprobadas>* lector, size_t i) noexcept : lector_(lector), i_(i) {}
  [[gnu::always_inline]] FormaDePalabra operator*() const noexcept { return lector_->template forma<true>(i_); }
  IteradorDeFormas& operator++() noexcept {
    ++i_;
    return *this;
  }
  IteradorDeFormas operator++(int) noexcept {
    IteradorDeFormas antes = *this;
    ++i_;
    return antes;
  }
  IteradorDeFormas& operator--() noexcept {
    --i_;
    return *this;
  }
  IteradorDeFormas& operator+=(difference_type n) noexcept {
    i_ = static_cast<size_t>(static_cast<difference_type>(i_) + n);
    return *this;
  }
  difference_type operator-(const IteradorDeFormas& o) const noexcept {
    return static_cast<difference_type>(i_) - static_cast<difference_type>(o.i_);
  }
  bool operator==(const IteradorDeFormas& o) const noexcept { return i_ == o.i_; }

 private:
  const LectorDeFormas<kComprobadas>* lector_;
  size_t i_;
};

template <bool kComprobadas>
std::vector<FormaDePalabra> formas_de(std::string_view texto, std::span<const TramoDePalabra> palabras) {
  if (palabras.empty()) return {};
  // Each word's offsets are checked once, as the next word of the one before: the checks
  // come in the order word, gap, next word, gap, ..., as when each word checks its own.
  if constexpr (kComprobadas) texto_de_la_palabra(texto, palabras[0]);
  const LectorDeFormas<kComprobadas> lector{texto, palabras.data()};
  const size_t ultima = palabras.size() - 1;
  std::vector<FormaDePalabra> formas;
  formas.reserve(palabras.size());
  using Iterador = IteradorDeFormas<kComprobadas>;
  formas.insert(formas.end(), Iterador(&lector, 0), Iterador(&lector, ultima));
  formas.push_back(lector.template forma<false>(ultima));
  return formas;
}

}  // namespace

std::vector<FormaDePalabra> formas_de_las_palabras(std::string_view texto, std::span<const TramoDePalabra> palabras) {
  return formas_de<true>(texto, palabras);
}

std::vector<TramoDePalabra> palabras_y_formas_del_texto(std::string_view texto, std::vector<FormaDePalabra>& formas) {
  std::vector<TramoDePalabra> palabras = palabras_del_texto(texto);
  formas = formas_de<false>(texto, palabras);
  return palabras;
}

}  // namespace motor
