#include "motor/texto/formas_de_palabras.h"

#include <algorithm>
#include <array>
#include <limits>

#include "motor/texto/pruebas_de_caracteres.h"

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

// The byte bits of a word. The bits are or-ed, so a byte read twice changes nothing: a word
// of one to three bytes reads its first, middle and last bytes, and a longer one reads four
// bytes a step and then, if some are left, its last four, with no test of how many.
uint16_t rasgos_de_los_bytes(std::string_view w) noexcept {
  const auto* d = reinterpret_cast<const unsigned char*>(w.data());
  const size_t n = w.size();
  if (n < 4) {
    if (n == 0) return 0;
    return kRasgoDelByte[d[0]] | kRasgoDelByte[d[n / 2]] | kRasgoDelByte[d[n - 1]];
  }
  uint16_t a = 0, b = 0;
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

size_t cifras_de(std::string_view w, uint16_t rasgos) noexcept {
  if ((rasgos & kRasgoCifra) == 0) return 0;
  if ((rasgos & kRasgosDeLosBytes) == kRasgoCifra) return w.size();
  size_t cifras = 0;
  for (const char c : w) cifras += rasgo(c) & kRasgoCifra;
  return cifras;
}

}  // namespace

std::vector<FormaDePalabra> formas_de_las_palabras(std::string_view texto, std::span<const TramoDePalabra> palabras) {
  std::vector<FormaDePalabra> formas(palabras.size());
  // Each word's offsets are checked once, as the next word of the one before: the checks
  // come in the order word, gap, next word, gap, ..., as when each word checks its own.
  std::string_view w = palabras.empty() ? std::string_view() : texto_de_la_palabra(texto, palabras[0]);
  for (size_t i = 0; i < palabras.size(); ++i) {
    FormaDePalabra& f = formas[i];
    f.largo = static_cast<uint32_t>(std::min<size_t>(w.size(), std::numeric_limits<uint32_t>::max()));
    uint16_t rasgos = rasgos_de_los_bytes(w);
    f.cifras = static_cast<uint8_t>(std::min<size_t>(cifras_de(w, rasgos), 255));
    // The first byte's own bit, moved up to the bit of a word that opens with its kind.
    if (!w.empty()) rasgos |= static_cast<uint16_t>((rasgo(w[0]) & (kRasgoCifra | kRasgoMayuscula)) << kDeRasgoAInicio);
    if (i + 1 < palabras.size()) {
      const TramoDePalabra anterior = palabras[i], siguiente = palabras[i + 1];
      std::string_view hueco, palabra;
      if (hueco_y_palabra_sanos(texto, anterior, siguiente)) [[likely]] {
        hueco = std::string_view(texto.data() + anterior.fin, siguiente.inicio - anterior.fin);
        palabra = std::string_view(texto.data() + siguiente.inicio, siguiente.fin - siguiente.inicio);
      } else {
        // Broken offsets stop the engine where the checks one by one stop it.
        hueco = hueco_entre_palabras(texto, anterior, siguiente);
        palabra = texto_de_la_palabra(texto, siguiente);
      }
      // Most gaps are one to three bytes (a space; a comma and a space; "] ["), tested without
      // a loop: the first, second and last bytes are all the bytes of two or three.
      const auto byte_del_hueco = [&](size_t k) { return static_cast<unsigned char>(hueco[k]); };
      const bool hueco_no_ascii =
          hueco.size() == 1            ? !es_ascii(byte_del_hueco(0))
          : hueco.size() - 2 < size_t{2} ? !es_ascii(byte_del_hueco(0) | byte_del_hueco(1) | byte_del_hueco(hueco.size() - 1))
                                       : algun_byte(hueco, [](char c) { return !es_ascii(static_cast<unsigned char>(c)); });
      if (hueco_no_ascii) rasgos |= kRasgoHuecoNoAscii;
      if (!palabra.empty() && palabra[0] == '@') rasgos |= kRasgoSiguienteConArroba;
      w = palabra;
    }
    f.rasgos = rasgos;
  }
  return formas;
}

}  // namespace motor
